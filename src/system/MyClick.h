#pragma once
// The tap record of one display object. It listens to the object's pointer events and
// calls the handlers in its five slots: press, release, roll-out and roll-over one
// millisecond after the event (a delayed call, so that handlers never run inside input
// dispatch), and move once per frame while the object is pressed. An accepted press and
// its end also set the object's lightness.
//
// The record holds its object for its whole life, so that a reused address can never
// meet an old record; the object's listeners know the record only weakly.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/Display.h"
#include "runtime/Events.h"
#include "runtime/Handle.h"

class MyClickManager;

class MyClick : public std::enable_shared_from_this<MyClick> {
public:
    using Handler = std::function<void(rt::PointerEvent&)>;

    // Slot numbers, as the registrations name them.
    static constexpr int SLOT_DOWN = 1;
    static constexpr int SLOT_UP = 2;
    static constexpr int SLOT_MOVE = 3;
    static constexpr int SLOT_OUT = 4;
    static constexpr int SLOT_OVER = 5;

    // The pointer reactions a registration can attach to the object.
    enum class Reaction { Press, ReleaseAfterPress, AnyRelease, RollOut, RollOver };

    MyClick(MyClickManager& manager, rt::DisplayPtr obj, bool meidoLock);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    int down_flg = 0;
    double meido = 0;
    double defMeido = 0;
    bool clickFlg = true;
    int downEventFlg = 0;
    int downPageNextFlg = 0;
    int key = 0;
    int key_sub = 0;
    bool meido_change_ng = false;
    std::optional<rt::PointerEvent> back_e;
    int back_eX = 0;
    int back_eY = 0;

    [[nodiscard]] const rt::DisplayPtr& obj() const { return obj_; }
    [[nodiscard]] const Handler& slot(int n) const { return slots_.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] bool armed(int n) const { return armed_.at(static_cast<std::size_t>(n - 1)); }
    void setSlot(int n, Handler fn);
    void setArmed(int n, bool on) { armed_.at(static_cast<std::size_t>(n - 1)) = on; }

    // Attaches a reaction once; attaching it again changes nothing.
    void attach(Reaction r);
    [[nodiscard]] bool attached(Reaction r) const;

    // The frame source of the move loop (made by the move registration).
    void createFrameSource() { hasFrameSource_ = true; }
    void stopMoveLoop() { moveLoop_.reset(); }

    // Sets the object's lightness through its colour transform, keeping its opacity.
    void applyMeido(double lightness);
    // Ends a press without calling anything; true when the object was pressed.
    bool downCancel();
    // Detaches: slots cleared and disarmed, move loop and frame source dropped, reactions removed.
    void detach();

private:
    void onPress(rt::PointerEvent& e);
    void onReleaseAfterPress(rt::PointerEvent& e);
    void onAnyRelease(rt::PointerEvent& e);
    void onRollOut(rt::PointerEvent& e);
    void onRollOver(rt::PointerEvent& e);
    void moveStep();
    void showPage(int frame);
    // Calls slot n's present handler 1 ms from now with a copy of the event.
    void callLater(int n, const rt::PointerEvent& e);

    MyClickManager& manager_;
    rt::DisplayPtr obj_;
    std::array<Handler, 5> slots_;
    std::array<bool, 5> armed_{};
    std::array<rt::Handle, 5> reactions_;
    bool hasFrameSource_ = false;
    rt::Handle moveLoop_;
};

using MyClickPtr = std::shared_ptr<MyClick>;
