#pragma once
// The iOS remote-push registration: subscribes the device through the platform's
// notifier and sends each device token it delivers to the push server, once, without
// retry. The push environment comes from the application descriptor; a descriptor that
// names none registers nothing. The subscription keeps the object alive, so its owner
// may let go of it at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Handle.h"

class RemoteNotifier;

class BxPushIOS : public std::enable_shared_from_this<BxPushIOS> {
public:
    static std::shared_ptr<BxPushIOS> create(std::string app_id, std::string client_id, std::string domain);

    // "production" or "development" from the descriptor's text, none when it holds neither.
    [[nodiscard]] static std::optional<std::string> apnDivFromDescriptor(const std::string& descriptor);

    void _regist();

    const std::string app_id;
    const std::string client_id;
    const std::string domain;
    [[nodiscard]] const std::optional<std::string>& apn_div() const { return apn_div_; }
    [[nodiscard]] std::int64_t regDate() const { return regDate_; }

private:
    BxPushIOS(std::string app_id, std::string client_id, std::string domain);
    void onToken(const std::string& token);
    static void trace(const std::string& text);

    std::optional<std::string> apn_div_;
    // The notifier holds this object through its subscription, never the other way round.
    std::weak_ptr<RemoteNotifier> notifier_;
    std::int64_t regDate_ = 0;
    std::vector<rt::Handle> sends_;
};
