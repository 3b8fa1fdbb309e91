#pragma once
// The phone's own services that the online services use: tracking permission and the
// advertising identifier, remote-push registration, the attribution extension, the
// share sheet, and the availability of push and local notifications. The desktop build
// has none of them (every pointer empty); a phone port fills them in at start-up, and
// tests fill them with recording fakes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class BitmapData;
}

class TrackingService {
public:
    enum class Status { NotDetermined, Authorized, Denied, Restricted };
    virtual ~TrackingService() = default;
    [[nodiscard]] virtual std::string version() const = 0;
    [[nodiscard]] virtual Status status() const = 0;
    // Shows the system's tracking dialog; `changed` runs once with the answer.
    virtual void requestAuthorization(std::function<void(Status)> changed) = 0;
    // The advertising identifier: `done` with it, or `failed` with a description.
    virtual void requestIdfa(std::function<void(const std::string& idfa, bool limitAdTracking)> done,
                             std::function<void(const std::string& error)> failed) = 0;
};

class RemoteNotifier {
public:
    virtual ~RemoteNotifier() = default;
    [[nodiscard]] virtual bool supportsAnyStyle() const = 0;
    // Asks for permission on first use; `token` runs whenever the system delivers one.
    virtual void subscribe(std::function<void(const std::string& token)> token) = 0;
};

class AttributionNative {
public:
    virtual ~AttributionNative() = default;
    [[nodiscard]] virtual std::string version() const = 0;
    // One native function with its arguments as texts.
    virtual void call(const std::string& function, const std::vector<std::string>& args) = 0;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    [[nodiscard]] virtual std::string version() const = 0;
    // Opens the sheet; `closed` runs once when it has gone, whatever the outcome.
    // False when the sheet could not open (then `closed` never runs).
    virtual bool open(const std::string& text, std::shared_ptr<rt::BitmapData> image, const std::string& link,
                      std::function<void()> closed) = 0;
};

struct PlatformServices {
    std::shared_ptr<TrackingService> tracking;
    std::shared_ptr<RemoteNotifier> remoteNotifier;
    std::shared_ptr<AttributionNative> attribution;
    std::shared_ptr<ShareSheet> shareSheet;
    bool pushServiceAvailable = false;
    std::string pushServiceVersion;
    bool localNotificationsAvailable = false;
    std::string localNotificationsVersion;
};

PlatformServices& platformServices();
