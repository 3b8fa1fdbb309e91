/*
 * Keeps one record per button and routes presses from the tap registry to it. add lays the hit
 * area, registers the handlers and stores the record; onDown shrinks the clip, onUp restores it,
 * runs the owner's function and plays the sound, and onOut only restores it. The handlers hold a
 * weak key instead of a record and look the record up afresh through entry, so they do nothing
 * once the button is forgotten or the manager is gone. Removal goes through forget, which also
 * clears the button's registry listeners.
 */
#include "ButtonManager.h"

#include <exception>

#include "Main.h"
#include "lib/SoundMaster.h"
#include "runtime/BitmapData.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/MyClickManager.h"

namespace {

std::int64_t now() { return rt::runtime().getTimer(); }

rt::BitmapDataPtr hitAreaPicture() {
    if (auto bmp = rt::runtime().library().loadPicture(ButtonManager::HIT_AREA_PICTURE)) return bmp;
    return std::make_shared<rt::BitmapData>(10, 10);  // transparent: only its rectangle counts
}

}  // namespace

ButtonManager::ButtonManager() : ButtonManager(*Main::getInstance()->myClickManager) {}

ButtonManager::ButtonManager(MyClickManager& clicks, SoundPlayer playSE)
    : clicks_(&clicks), playSE_(std::move(playSE)), self_(std::make_shared<ButtonManager*>(this)) {}

// Emptying the shared slot makes alive() return null even if someone still holds a strong
// reference to it.
ButtonManager::~ButtonManager() { *self_ = nullptr; }

void ButtonManager::addEventListenerDownUp(const rt::ContainerPtr& button, Function fn, double scale, int key) {
    add(button, std::move(fn), scale, key, Placement::Centre);
}

void ButtonManager::addEventListenerDownStandard(const rt::ContainerPtr& button, Function fn, double scale, int key) {
    add(button, std::move(fn), scale, key, Placement::Bottom);
}

void ButtonManager::addEventListenerUpStandard(const rt::ContainerPtr& button, Function fn, double scale, int key) {
    add(button, std::move(fn), scale, key, Placement::Top);
}

void ButtonManager::add(const rt::ContainerPtr& button, Function fn, double scale, int key, Placement where) {
    if (!button) return;
    const double w = button->width(), h = button->height();

    auto hitArea = std::make_shared<rt::Container>();
    auto bmp = std::make_shared<rt::Bitmap>(hitAreaPicture());
    bmp->setSmoothing(true);
    bmp->setWidth(w);
    bmp->setHeight(h);
    // For a button 80 high the area spans -40..40 when centred, -80..0 for Bottom and 0..80 for
    // Top.
    const double top = where == Placement::Centre ? -h / 2 : where == Placement::Bottom ? -h : 0;
    bmp->setPosition(-w / 2, top);
    hitArea->addChild(bmp);
    button->addChild(hitArea);
    button->setMouseChildren(false);  // every press inside reaches the button itself

    // Delayed handlers may run after this manager or the button went: both are looked up again.
    const Key k = button;
    const std::weak_ptr<ButtonManager*> self = self_;
    auto alive = [self]() -> ButtonManager* {
        const auto s = self.lock();
        return s ? *s : nullptr;
    };
    clicks_->addEventListenerDownUp(
        button,
        [alive, k](rt::PointerEvent&) {
            if (ButtonManager* m = alive()) m->onDown(k);
        },
        [alive, k](rt::PointerEvent& e) {
            if (ButtonManager* m = alive()) m->onUp(k, e);
        });
    clicks_->addEventListenerOut(button, [alive, k](rt::PointerEvent&) {
        if (ButtonManager* m = alive()) m->onOut(k);
    });

    Button b;
    b.buttonMC = button;
    b.hitAreaMC = hitArea;
    b.function = std::move(fn);
    b.effectScale = scale;
    // The scale at registration counts as the resting scale, and restore returns to it; a scale
    // set on the clip later is lost at the next press.
    b.stdScaleX = button->scaleX();
    b.stdScaleY = button->scaleY();
    // Starting the guard now also refuses a press within 100 ms of registration, such as one left
    // over from the tap that brought the button up.
    b.oldTapTime = now();
    b.oldTapChancelFlg = 0;
    b.sound = standardSeStr;
    buttons_.insert_or_assign(k, std::move(b));

    if (key != NO_KEY) clicks_->setKey(button, key);
}

// Null for an unknown key and also for a button that has been destroyed, whose record stays in the
// table until it is removed.
ButtonManager::Button* ButtonManager::entry(const Key& key) {
    const auto it = buttons_.find(key);
    if (it == buttons_.end() || it->second.buttonMC.expired()) return nullptr;
    return &it->second;
}

void ButtonManager::restore(Button& b) {
    if (auto hit = b.hitAreaMC.lock()) hit->setScale(1);
    if (auto button = b.buttonMC.lock()) {
        button->setScaleX(b.stdScaleX);
        button->setScaleY(b.stdScaleY);
    }
}

void ButtonManager::onDown(const Key& key) {
    Button* b = entry(key);
    if (!b) return;
    const std::int64_t t = now();
    // oldTapTime moves only on accepted presses. After one at 1000 ms, a press at 1060 is refused
    // and one at 1110 is accepted, since 110 ms have passed since the accepted one.
    if (t - b->oldTapTime < REPEAT_GUARD_MS) {
        b->oldTapChancelFlg = 1;
        return;
    }
    // The inverse scale cancels the shrinking: at 0.9 the area grows by 1 / 0.9, so it keeps its
    // full size and a finger near the edge does not slip off. effectScale must not be 0.
    if (auto hit = b->hitAreaMC.lock()) hit->setScale(1 / b->effectScale);
    if (auto button = b->buttonMC.lock()) {
        button->setScaleX(b->stdScaleX * b->effectScale);
        button->setScaleY(b->stdScaleY * b->effectScale);
    }
    b->downTime = b->oldTapTime = t;
    b->downTimeSa = 0;
}

void ButtonManager::onUp(const Key& key, rt::PointerEvent& e) {
    Button* b = entry(key);
    if (!b) return;
    // The release that belongs to a refused press is swallowed once, so a quick double tap runs
    // the function once. onOut clears the flag in the same way.
    if (b->oldTapChancelFlg == 1) {
        b->oldTapChancelFlg = 0;
        return;
    }
    restore(*b);
    // Set before the function runs, so getTimeSa called from inside it already gives this tap:
    // down at 5000 and up at 5230 make 230.
    b->downTimeSa = now() - b->downTime;
    // The function may forget this very button: keep what is needed afterwards.
    const Function fn = b->function;
    const std::string sound = b->sound;
    if (fn) fn(e);
    playSound(sound);
}

void ButtonManager::onOut(const Key& key) {
    Button* b = entry(key);
    if (!b) return;
    if (b->oldTapChancelFlg == 1) {
        b->oldTapChancelFlg = 0;
        return;
    }
    restore(*b);
}

void ButtonManager::playSound(const std::string& name) {
    if (playSE_) {
        playSE_(name);
        return;
    }
    if (Main* main = Main::getInstance(); main && main->soundMaster) main->soundMaster->playSE(name);
}

void ButtonManager::changeSoundEfect(const rt::ContainerPtr& button, std::optional<std::string> name) {
    // The standard name is copied into the record, so a later setStandardSeStr does not reach
    // buttons already registered.
    if (Button* b = entry(button)) b->sound = name ? *name : standardSeStr;
}

std::int64_t ButtonManager::getTimeSa(const rt::ContainerPtr& button) const {
    const auto it = buttons_.find(Key(button));
    return it == buttons_.end() ? 0 : it->second.downTimeSa;
}

bool ButtonManager::isRegistered(const rt::DisplayPtr& button) const { return buttons_.contains(Key(button)); }

rt::ContainerPtr ButtonManager::hitAreaOf(const rt::ContainerPtr& button) const {
    const auto it = buttons_.find(Key(button));
    return it == buttons_.end() ? nullptr : it->second.hitAreaMC.lock();
}

void ButtonManager::forget(Table::iterator it) {
    // Locked before the erase, which destroys the record holding the weak pointer. A button that
    // is already gone has no address left to unregister.
    auto button = it->second.buttonMC.lock();
    buttons_.erase(it);
    if (button) clicks_->removeEventListenerAll(button.get());
}

void ButtonManager::removeEventListenerSingle(const rt::ContainerPtr& button) {
    const auto it = buttons_.find(Key(button));
    if (it != buttons_.end()) forget(it);
}

void ButtonManager::removeEventListenerAll() {
    while (!buttons_.empty()) forget(buttons_.begin());
}
