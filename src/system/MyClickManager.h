#pragma once
// The tap registry: one MyClick record per display object, in order of creation. Every
// press, drag and release the game reacts to is registered here; the handlers only
// store a small code that their owner's next frame step consumes. Teardowns purge what
// they registered, so the list stays a few dozen records long and lookups are linear.
//
// Delayed calls are timers owned by the registry: they run after a record is gone, but
// not after the registry is.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "system/MyClick.h"

class MyClickManager {
public:
    using Handler = MyClick::Handler;

    explicit MyClickManager(double commonDownMeido = 0);
    ~MyClickManager();
    MyClickManager(const MyClickManager&) = delete;
    MyClickManager& operator=(const MyClickManager&) = delete;

    // --- registrations; each creates the object's record first, also when it is refused
    void addEventListener(const rt::DisplayPtr& obj, Handler fn);      // click: slot 2 after a press
    void addEventListener2(const rt::DisplayPtr& obj, Handler fn);     // click in page mode
    void addEventListenerDown(const rt::DisplayPtr& obj, Handler fn);  // slot 1 on the press
    void addEventListenerDownUp(const rt::DisplayPtr& obj, Handler down, Handler up);
    void addEventListenerUP(const rt::DisplayPtr& obj, Handler fn);    // any release
    void addEventListenerMove(const rt::DisplayPtr& obj, Handler fn);  // every frame while pressed
    void addEventListenerOut(const rt::DisplayPtr& obj, Handler fn);   // leaving while pressed
    void addEventListenerOver(const rt::DisplayPtr& obj, Handler fn);  // entering

    // --- tags and switches of one record
    void setKey(const rt::DisplayPtr& obj, int key);
    [[nodiscard]] int getKey(const rt::PointerEvent& e) const;
    void setKeySUB(const rt::DisplayPtr& obj, int key);
    [[nodiscard]] int getKeySUB(const rt::PointerEvent& e) const;
    void setDownMeido(const rt::DisplayObject* obj, double lightness);
    void setDefaultMeido(const rt::DisplayObject* obj, double lightness);
    void setClickFlg(const rt::DisplayObject* obj, bool on);
    [[nodiscard]] bool getClickFlg(const rt::DisplayObject* obj) const;
    bool downCancel(const rt::DisplayObject* obj);
    // Pressed and the pointer over the object's shape.
    [[nodiscard]] bool is_down(const rt::DisplayObject* obj) const;
    // The first pressed object that the pointer is no longer over, or null.
    [[nodiscard]] rt::DisplayPtr searchUpErrorMC() const;

    // --- removal
    void removeEventListener(const rt::DisplayObject* obj);
    // Drops the records of `target` and of everything below it.
    void removeEventListenerAll(const rt::DisplayObject* target);
    void moveTimerStopAll();

    [[nodiscard]] MyClickPtr find(const rt::DisplayObject* obj) const;
    [[nodiscard]] const std::vector<MyClickPtr>& records() const { return myClickArr; }
    [[nodiscard]] double commonDownMeido() const { return commonDownMeido_; }

    // Runs `fn` one millisecond from now on the loop; kept until it ran or the registry went.
    void callLater(std::function<void()> fn);

private:
    MyClickPtr findOrCreate(const rt::DisplayPtr& obj);
    void drop(const MyClickPtr& record);
    void registerClick(const rt::DisplayPtr& obj, Handler down, Handler up, int downEvent, bool pageMode);

    double commonDownMeido_;
    std::vector<MyClickPtr> myClickArr;
    struct Pending;
    std::shared_ptr<Pending> pending_;
};
