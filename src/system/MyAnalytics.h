#pragma once
// The game's analytics event queue. Events wait in order; a unique event is dropped at
// its turn when its name is in the list of sent events. The queue survives suspends in
// the store. Sending needs the API server: without a server host set, events stay
// queued and nothing leaves the machine.

#include <deque>
#include <string>

#include "runtime/Handle.h"
#include "system/SystemBaseClass.h"

class MyAnalytics : public SystemBaseClass {
public:
    static constexpr const char* WAITING_KEY = "System.SendWaitingEvents";
    static constexpr const char* SENT_KEY = "System.SentUniqueEvents";

    struct Event {
        std::string name;
        bool unique = false;
    };

    MyAnalytics();

    void addEvent(const std::string& name, bool unique);
    void onActivate() override;
    void onDeactivate() override;

    [[nodiscard]] const std::deque<Event>& queue() const { return queue_; }

private:
    void loadQueue();
    void saveQueue();
    void sendStep();

    std::deque<Event> queue_;
    rt::Handle frame_;
};
