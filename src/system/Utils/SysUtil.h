#pragma once
// The static entry points through which screens, popups and the play progress reach
// the outside: pages of the API server in the browser, the share sheet and analytics
// events. Nothing is kept here; each call reads the settings and services of the moment.
// With no server host set, the server's pages do not open.

#include <memory>
#include <string>

namespace rt {
class BitmapData;
}

class SysUtil {
public:
    // --- pages in the browser
    static void openPrivacyPolicy();
    static void openReview();
    static void openLineFriend();
    static void openContact();
    // Opens the address; the platform's refusal is logged and otherwise ignored.
    static void openUrl(const std::string& url);

    // --- share sheet
    static void openShare(const std::string& message, std::shared_ptr<rt::BitmapData> image = nullptr,
                          const std::string& url = "");

    // --- analytics: "-" and the number padded to `eventNumberDigit` follow the name
    // when a number is given.
    static void sendEvent(const std::string& eventName, int eventNumber = -1, unsigned eventNumberDigit = 3);
    static void sendEventUnique(const std::string& eventName, int eventNumber = -1, unsigned eventNumberDigit = 3);

    // --- addresses, as the operations above open them ("" without a host)
    [[nodiscard]] static std::string reviewUrl();
    [[nodiscard]] static std::string lineFriendUrl();
    [[nodiscard]] static std::string contactUrl();
    // The name as it is sent, or "" when it cannot be sent.
    [[nodiscard]] static std::string eventNameForSending(const std::string& eventName);
    // The player's user id: 16 letters, made, stored and flushed when absent.
    [[nodiscard]] static std::string userId();
    // The name with its number appended as the event operations append it.
    [[nodiscard]] static std::string numberedName(const std::string& eventName, int eventNumber,
                                                  unsigned eventNumberDigit);

    SysUtil() = delete;
};
