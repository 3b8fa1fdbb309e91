#pragma once
// The game's analytics events, one request per event, in the order they were raised.
// Events wait in a queue that a per-frame step sends one at a time; a failing event
// holds back the ones behind it until it gets through. A unique event is sent once
// per install: at its turn it is dropped when its name is in the list of sent names.
// The queue is written to the store at every suspend and read back at launch.
//
// Only phones send: elsewhere every event completes at once, as if the server had
// answered. A phone build without a server host keeps its queue until it has one.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Handle.h"
#include "system/SystemBaseClass.h"

class ApiHelper;

class MyAnalyticsEvent {
public:
    MyAnalyticsEvent(std::string eventName, bool isUnique, bool isStageEvent = false);

    std::string eventName;
    std::string shortName;
    bool isUnique = false;
    bool isStageEvent = false;

    // The stored item: "*" + name (unique), "#" + short name (stage) or the name.
    [[nodiscard]] std::string toText() const;
    [[nodiscard]] static MyAnalyticsEvent fromText(const std::string& item);
    // The name with "(Unique)" or "(Stage)" after it.
    [[nodiscard]] std::string logForm() const;

    [[nodiscard]] static std::string toShortName(const std::string& name);
    [[nodiscard]] static std::string fromShortName(const std::string& shortName);
};

class MyAnalytics : public SystemBaseClass {
public:
    static constexpr const char* WAITING_KEY = "System.SendWaitingEvents";
    static constexpr const char* SENT_KEY = "System.SentUniqueEvents";
    static constexpr const char* SENT_STAGE_KEY = "System.SentUniqueStageEvents";
    static constexpr const char* PATH = "/api_v1/send_event_ver2.php";

    explicit MyAnalytics(bool enableDebugLog = false);
    ~MyAnalytics() override;

    void sendEvent(const std::string& eventName);
    void sendEventUnique(const std::string& eventName);
    void sendStageEvent(int stageNo, bool isClearedEvent);
    void onActivate() override;
    void onDeactivate() override;
    void exit() override;

    // "_" becomes "-"; none when the name then holds anything but ASCII letters, digits and "-".
    [[nodiscard]] static std::optional<std::string> sendableName(const std::string& eventName);

    [[nodiscard]] const std::deque<MyAnalyticsEvent>& waitingQueue() const { return waitingQueue_; }
    [[nodiscard]] const std::optional<MyAnalyticsEvent>& currentSendingEvent() const { return current_; }
    [[nodiscard]] const std::vector<std::string>& sentUniqueEventList() const { return sentUnique_; }
    [[nodiscard]] bool isProduction() const { return isProduction_; }
    // The request for an event as it would be sent now.
    [[nodiscard]] std::string requestUrl(const std::string& eventName) const;

private:
    void queueNamed(const std::string& eventName, bool unique, const char* logPrefix);
    void sendEventLoop();
    void complete();
    [[nodiscard]] std::vector<std::string> loadList(const char* key) const;
    void storeList(const char* key, const std::vector<std::string>& list);

    std::unique_ptr<ApiHelper> client_;
    std::optional<MyAnalyticsEvent> current_;
    bool isProduction_ = false;
    std::deque<MyAnalyticsEvent> waitingQueue_;
    std::vector<std::string> sentUnique_;
    std::vector<std::string> sentUniqueStage_;
    rt::Handle frame_;
};
