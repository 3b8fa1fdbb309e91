#include "system/MyAnalytics.h"

#include "Main.h"
#include "runtime/Runtime.h"
#include "system/BaseSharedObject.h"

MyAnalytics::MyAnalytics() : SystemBaseClass("MyAnalytics") {
    loadQueue();
    frame_ = rt::runtime().onFrame([this] { sendStep(); });
}

void MyAnalytics::addEvent(const std::string& name, bool unique) { queue_.push_back({name, unique}); }

void MyAnalytics::onActivate() { SystemBaseClass::onActivate(); }

void MyAnalytics::onDeactivate() {
    SystemBaseClass::onDeactivate();
    saveQueue();
}

// Stored as an array of [name, unique] pairs.
void MyAnalytics::loadQueue() {
    if (main == nullptr || !main->so) return;
    const StoreValue stored = main->so->data.get(WAITING_KEY);
    const StoreArray* items = stored.array();
    if (items == nullptr) return;
    for (const StoreValue& item : *items) {
        if (const StoreArray* pair = item.array(); pair != nullptr && !pair->empty())
            queue_.push_back({(*pair)[0].asText(), pair->size() > 1 && (*pair)[1].asBool()});
    }
}

void MyAnalytics::saveQueue() {
    if (main == nullptr || !main->so) return;
    StoreArray items;
    for (const Event& e : queue_) items.emplace_back(StoreArray{e.name, e.unique});
    setForDB(WAITING_KEY, items, true);
}

void MyAnalytics::sendStep() {
    if (!isActive || queue_.empty() || main == nullptr || main->domain.empty()) return;
    // A server is configured: the sending client of the online services takes over here.
}
