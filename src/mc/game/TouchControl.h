#pragma once
// Walking by swipes, and the event button. A touch that begins on the field's touch
// area and travels 10 px becomes a swipe: the pad shows under the finger and, while the
// finger is held away from where it went down, every frame asks the script for a step
// in the map direction its angle selects (each of the four map directions owns two 45°
// sectors; the sector picks the side-step tried when the step is blocked). The event
// button offers what the player faces (talk, examine, photograph) and acts only while
// the player walks.
//
// Input handlers only store codes and points; the scene's frame takes them once.

#include <string>

#include "runtime/Geometry.h"
#include "runtime/MovieClip.h"

class FieldScript;

class TouchControl {
public:
    static constexpr int EVENT_TALK = 1, EVENT_CHECK = 2, EVENT_PHOTO = 3;
    static constexpr double START_DISTANCE = 10;
    static constexpr double KNOB_RADIUS = 50;

    // The script call and pad label an angle selects.
    enum class Step {
        UpSideRight,
        UpSideLeft,
        DownSideRight,
        DownSideLeft,
        RightSideUp,
        RightSideDown,
        LeftSideUp,
        LeftSideDown
    };
    // a: whole degrees of atan2(x of down - x of finger, y of down - y of finger).
    static Step stepFor(int a);
    static const char* padLabel(Step s);

    // What a tap on the event button asks of the scene.
    struct EventChoice {
        int kind = 0;         // 0 nothing, or the kind acted on
        std::string talkTag;  // the talk to play (talk, or a check that set one)
    };

    void bind(rt::ClipPtr miniPad, rt::ClipPtr eventBtn, rt::ClipPtr swipeTutorial);
    void setScript(FieldScript* script) { script_ = script; }

    // --- handlers: they only store
    void onTouchDown() { isTouchGameArea = true; }
    void onMousDown(rt::Point p);
    void onMousMove(rt::Point p);
    void onMousUp(rt::Point p);
    // The script's first blocked step: the swipe starts over from the finger's point.
    void callBackOperate();

    // --- the frame
    struct Codes {
        int touchFlg = 0;
        int touchSelectFlg = 0;
    };
    Codes takeCodes();
    void swipeStep(int touchFlg);
    void eventButtonStep();
    EventChoice onEventTap();
    void hideEventButton();
    void hidePad();
    void showSwipeTutorial();

    [[nodiscard]] int getEventFlg() const { return eventFlg; }
    [[nodiscard]] rt::Point getTouchPos() const { return touchPos; }
    [[nodiscard]] bool getIsMove() const { return isMove; }
    [[nodiscard]] const rt::ClipPtr& eventButton() const { return _eventBtn; }
    [[nodiscard]] const rt::ClipPtr& miniPad() const { return _miniPadMC; }
    void _remove();

private:
    void step();
    // Stores a touch code. A press or release not yet taken by a frame stays, and the
    // latest code after it waits for the next frame, so a tap quicker than a frame
    // reaches the frames as press, then release; moves replace one another.
    static void store(int& code, int& after, int value);

    FieldScript* script_ = nullptr;  // owned by the scene
    rt::ClipPtr _miniPadMC, _ballMC, _eventBtn, _btn, _swipeTutorialMC;

    int touchFlg = 0;
    int touchSelectFlg = 0;
    int touchFlgAfter_ = 0, touchSelectFlgAfter_ = 0;  // codes behind a press not yet taken
    bool isTouchGameArea = false;
    bool isMove = false;
    rt::Point touchDownPoint, touchStdMovePoint, touchMovePoint, touchPos;
    double dis = 0;
    int playerMoveStopFlg = 0;
    int eventFlg = 0;
};
