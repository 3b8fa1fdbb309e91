/*
 * Ties display objects to their tap handlers through a list of records, and is where those are
 * registered, tagged, queried and dropped. A registration gets the record from findOrCreate, fills
 * and arms its slots, and attaches the pointer reactions they depend on; the record then does the
 * listening. Lookups by address go through find, which never creates a record. Delayed calls sit
 * in pending_, apart from the records, so dropping a record leaves its queued calls in place.
 */
#include "system/MyClickManager.h"

#include <algorithm>

#include "Main.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/IFScene.h"

// Delayed calls waiting for their timer, each removed by its own firing.
struct MyClickManager::Pending {
    // Keyed by the ids that next hands out. With 0 and 1 waiting, 1 may fire first: it erases just
    // its own entry and 0 stays.
    std::map<std::uint64_t, rt::Handle> timers;
    std::uint64_t next = 0;
};

namespace {

// The application object and the scenes keep their colours whatever is pressed.
bool lightnessLocked(const rt::DisplayObject& obj) {
    const Main* app = Main::getInstance();
    // The cast brings both pointers to the same base type, so they can be compared as addresses.
    // Without an application object only scenes are locked. The answer is taken once, when
    // findOrCreate builds the record.
    return dynamic_cast<const IFScene*>(&obj) != nullptr || (app && &obj == static_cast<const rt::DisplayObject*>(app));
}

}  // namespace

MyClickManager::MyClickManager(double commonDownMeido)
    : commonDownMeido_(commonDownMeido), pending_(std::make_shared<Pending>()) {}

// A record can hold the last reference to a scene, whose teardown calls back into this
// manager; the records are moved out first so that those calls find an empty list.
MyClickManager::~MyClickManager() {
    std::vector<MyClickPtr> records = std::move(myClickArr);
    myClickArr.clear();
    // The local list still holds every record during this loop, so none is destroyed before all
    // are detached.
    for (auto& r : records) r->detach();
    records.clear();
    // Cleared last, so a delayed call queued during the teardown above is dropped too.
    pending_->timers.clear();
}

void MyClickManager::callLater(std::function<void()> fn) {
    const std::uint64_t id = pending_->next++;
    // Held weakly by the closure, so a waiting timer cannot keep the list alive once the manager
    // is gone.
    std::weak_ptr<Pending> weak = pending_;
    // The entry is made before the timer exists, so that a timer firing at once still finds it.
    auto& slot = pending_->timers[id];
    slot = rt::runtime().setTimeout(1, [weak, id, fn = std::move(fn)] {
        // The entry leaves the list before fn runs, so fn may queue further calls while its own
        // timer is no longer listed.
        if (auto p = weak.lock()) {
            auto it = p->timers.find(id);
            if (it != p->timers.end()) {
                it->second.release();
                p->timers.erase(it);
            }
        }
        fn();
    });
}

MyClickPtr MyClickManager::find(const rt::DisplayObject* obj) const {
    if (!obj) return nullptr;
    for (const auto& r : myClickArr)
        if (r->obj().get() == obj) return r;
    return nullptr;
}

// The object must not be null, since it is dereferenced for the lock test; the callers check that
// first.
MyClickPtr MyClickManager::findOrCreate(const rt::DisplayPtr& obj) {
    if (auto r = find(obj.get())) return r;
    auto r = std::make_shared<MyClick>(*this, obj, lightnessLocked(*obj));
    myClickArr.push_back(r);
    return r;
}

// Pass a pointer held outside myClickArr: std::erase compares against it while it shifts the
// elements, so a reference into the list could change midway.
void MyClickManager::drop(const MyClickPtr& record) {
    record->detach();
    std::erase(myClickArr, record);
}

// The first press or release handler wins: once slot 1 or 2 is filled, a later call leaves
// handlers, flags and reactions alone. A call with two empty handlers fills neither slot, so the
// next registration is still accepted.
void MyClickManager::registerClick(const rt::DisplayPtr& obj, Handler down, Handler up, int downEvent, bool pageMode) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (!r->slot(MyClick::SLOT_DOWN) && !r->slot(MyClick::SLOT_UP)) {
        // Read before the moves below, because a moved-from std::function has no guaranteed state.
        const bool hasDown = static_cast<bool>(down), hasUp = static_cast<bool>(up);
        r->setSlot(MyClick::SLOT_DOWN, std::move(down));
        r->setSlot(MyClick::SLOT_UP, std::move(up));
        r->setArmed(MyClick::SLOT_DOWN, hasDown);
        r->setArmed(MyClick::SLOT_UP, hasUp);
        r->downEventFlg = downEvent;
        if (pageMode) {
            r->downPageNextFlg = 1;
            if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(obj)) clip->gotoAndStop(1);
        }
        r->attach(MyClick::Reaction::Press);
        r->attach(MyClick::Reaction::ReleaseAfterPress);
        r->attach(MyClick::Reaction::RollOut);
    }
    // Runs for a refused registration too, and so overwrites an earlier setDownMeido. With a
    // common value of 0, setting -30 and then registering again leaves 0; set a special value
    // after the last registration of this kind.
    r->meido = commonDownMeido_;
}

void MyClickManager::addEventListener(const rt::DisplayPtr& obj, Handler fn) {
    registerClick(obj, nullptr, std::move(fn), 0, false);
}

void MyClickManager::addEventListener2(const rt::DisplayPtr& obj, Handler fn) {
    registerClick(obj, nullptr, std::move(fn), 0, true);
}

void MyClickManager::addEventListenerDown(const rt::DisplayPtr& obj, Handler fn) {
    registerClick(obj, std::move(fn), nullptr, 1, false);
}

void MyClickManager::addEventListenerDownUp(const rt::DisplayPtr& obj, Handler down, Handler up) {
    registerClick(obj, std::move(down), std::move(up), 1, false);
}

// Refused only when slot 2 is taken. A press handler already in slot 1 stays there but is
// disarmed. The release reaction attached here differs from the one registerClick uses, which
// belongs to a press.
void MyClickManager::addEventListenerUP(const rt::DisplayPtr& obj, Handler fn) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->slot(MyClick::SLOT_UP)) return;
    r->setArmed(MyClick::SLOT_DOWN, false);
    r->setSlot(MyClick::SLOT_UP, std::move(fn));
    r->setArmed(MyClick::SLOT_UP, true);
    r->attach(MyClick::Reaction::AnyRelease);
    r->attach(MyClick::Reaction::RollOut);
}

// Needs the press reaction as well as the release and roll-out ones, since the move loop lives
// only while the object is pressed. Where a click registration attached them already, attach
// changes nothing.
void MyClickManager::addEventListenerMove(const rt::DisplayPtr& obj, Handler fn) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->slot(MyClick::SLOT_MOVE)) return;
    r->setSlot(MyClick::SLOT_MOVE, std::move(fn));
    r->setArmed(MyClick::SLOT_MOVE, true);
    r->createFrameSource();
    r->meido_change_ng = true;
    r->attach(MyClick::Reaction::Press);
    r->attach(MyClick::Reaction::ReleaseAfterPress);
    r->attach(MyClick::Reaction::RollOut);
}

void MyClickManager::addEventListenerOut(const rt::DisplayPtr& obj, Handler fn) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->slot(MyClick::SLOT_OUT)) return;
    r->setSlot(MyClick::SLOT_OUT, std::move(fn));
    r->setArmed(MyClick::SLOT_OUT, true);
    r->attach(MyClick::Reaction::RollOut);
}

void MyClickManager::addEventListenerOver(const rt::DisplayPtr& obj, Handler fn) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->slot(MyClick::SLOT_OVER)) return;
    r->setSlot(MyClick::SLOT_OVER, std::move(fn));
    r->setArmed(MyClick::SLOT_OVER, true);
    r->attach(MyClick::Reaction::RollOver);
}

// Creates the record if there is none, so a tag may be set before any handler is registered.
void MyClickManager::setKey(const rt::DisplayPtr& obj, int key) {
    if (obj) findOrCreate(obj)->key = key;
}

// The event refers to its target weakly; a target that is gone or has no record gives 0, the same
// as a record never tagged.
int MyClickManager::getKey(const rt::PointerEvent& e) const {
    const auto target = e.target.lock();
    const auto r = find(target.get());
    return r ? r->key : 0;
}

void MyClickManager::setKeySUB(const rt::DisplayPtr& obj, int key) {
    if (obj) findOrCreate(obj)->key_sub = key;
}

int MyClickManager::getKeySUB(const rt::PointerEvent& e) const {
    const auto target = e.target.lock();
    const auto r = find(target.get());
    return r ? r->key_sub : 0;
}

// Without a record the value is dropped, so the object must be registered first.
void MyClickManager::setDownMeido(const rt::DisplayObject* obj, double lightness) {
    if (auto r = find(obj)) r->meido = lightness;
}

void MyClickManager::setDefaultMeido(const rt::DisplayObject* obj, double lightness) {
    if (auto r = find(obj)) {
        r->defMeido = lightness;
        r->applyMeido(lightness);
    }
}

void MyClickManager::setClickFlg(const rt::DisplayObject* obj, bool on) {
    if (auto r = find(obj)) r->clickFlg = on;
}

// False for an object without a record, although a new record starts with the flag on.
bool MyClickManager::getClickFlg(const rt::DisplayObject* obj) const {
    const auto r = find(obj);
    return r ? r->clickFlg : false;
}

bool MyClickManager::downCancel(const rt::DisplayObject* obj) {
    auto r = find(obj);
    return r && r->downCancel();
}

namespace {

// Tests the pointer against the object's bounds, and an object off the stage never counts as under
// it.
bool pointerOver(const rt::DisplayObject& obj) {
    if (!obj.onStage()) return false;
    const rt::Point p = rt::runtime().stage().pointer();
    return obj.getBounds(nullptr).contains(p);
}

}  // namespace

bool MyClickManager::is_down(const rt::DisplayObject* obj) const {
    const auto r = find(obj);
    return r && r->down_flg == 1 && pointerOver(*r->obj());
}

// Searches in order of creation. A pressed object that was taken off the stage counts as left and
// is returned as well.
rt::DisplayPtr MyClickManager::searchUpErrorMC() const {
    for (const auto& r : myClickArr)
        if (r->down_flg == 1 && !pointerOver(*r->obj())) return r->obj();
    return nullptr;
}

void MyClickManager::removeEventListener(const rt::DisplayObject* obj) {
    if (auto r = find(obj)) drop(r);
}

void MyClickManager::removeEventListenerAll(const rt::DisplayObject* target) {
    if (!target) return;
    removeEventListener(target);
    // A copy, because drop removes elements from myClickArr while the loop runs. It also keeps the
    // dropped records, and through them their objects, alive until the walk up the parents is
    // over.
    const auto snapshot = myClickArr;
    for (const auto& r : snapshot) {
        for (const rt::Container* p = r->obj()->parent(); p; p = p->parent()) {
            if (p == target) {
                drop(r);
                break;
            }
        }
    }
}

// Stops only the running loops; handlers, reactions and list entries stay.
void MyClickManager::moveTimerStopAll() {
    for (const auto& r : myClickArr) r->stopMoveLoop();
}
