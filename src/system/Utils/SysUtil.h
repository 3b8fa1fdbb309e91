#pragma once
// The static entry points screens and the play progress use for analytics events and
// the contact page.

#include <string>

class SysUtil {
public:
    // Queues a plain analytics event; "_" becomes "-", and a name with anything but
    // letters, digits and "-" is dropped with a warning.
    static void sendEvent(const std::string& eventName);
    // The same for an event sent once per install.
    static void sendEventUnique(const std::string& eventName);
    // Opens the API server's contact page in the browser.
    static void openContact();

    // The name as it is sent, or "" when it cannot be sent.
    [[nodiscard]] static std::string eventNameForSending(const std::string& eventName);
    // The player's user id, made and stored when absent.
    [[nodiscard]] static std::string userId();
    [[nodiscard]] static std::string contactUrl();

    SysUtil() = delete;

private:
    static void queue(const std::string& eventName, bool unique);
};
