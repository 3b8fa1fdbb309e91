#pragma once
// Scrolls a content container vertically under the finger. A press and a drag past a
// 10-pixel dead zone move the content with the finger; on release it glides on with its
// last step, losing 8 % of its speed a frame, and content left beyond its range returns
// into it. The view is given by a mask object beside the content (the owner clips the
// content's parent to it); children of the content outside the view are hidden while it
// moves. The per-frame step runs only when the owner calls it.
//
// DepthManager is the optional scroll bar: a knob showing the position that can be
// dragged along a bar area, and two optional step buttons.

#include <memory>
#include <vector>

#include "runtime/Display.h"
#include "runtime/Handle.h"

class DummySprite;
class MyClickManager;
class MyScroll;
namespace rt {
class MovieClip;
}

class DepthManager : public std::enable_shared_from_this<DepthManager> {
public:
    DepthManager(MyScroll& scroll, MyClickManager& clicks, rt::DisplayPtr knob, rt::ContainerPtr area);
    ~DepthManager();
    // Registers the bar area's drag; separate from construction, since it needs a weak self.
    void start();
    void addUpDownBtn(const rt::DisplayPtr& up, const rt::DisplayPtr& down);
    void synchroDepth(double p);
    void _remove();

    double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
    double memento = 0;

private:
    void onKnobDrag(rt::PointerEvent& e);
    void step(double delta);

    MyScroll* myMonitor;
    MyClickManager& clicks_;
    rt::DisplayPtr myBar;
    rt::ContainerPtr depthEventArea;
    rt::DisplayPtr myUEbtn, mySHITAbtn;
};

class MyScroll {
public:
    // `mask` is the view: its bounds in its parent's coordinates. `clicks` serves the
    // scroll bar (null: the application's tap registry).
    explicit MyScroll(rt::ContainerPtr content, const rt::DisplayPtr& mask = nullptr, MyClickManager* clicks = nullptr);
    ~MyScroll();
    MyScroll(const MyScroll&) = delete;
    MyScroll& operator=(const MyScroll&) = delete;

    void checkMySize();
    void _start() { startFlg = true; }
    void _stop() { startFlg = false; }
    void play_loop();
    void OrderDepth(double p);
    [[nodiscard]] double getNowPercent() const;
    void toUseDepthMeter(const rt::DisplayPtr& knob, const rt::ContainerPtr& area, const rt::DisplayPtr& up = nullptr,
                         const rt::DisplayPtr& down = nullptr);
    void toEjectDepthMeter();
    void addRegistHandler(const rt::ContainerPtr& driver);
    [[nodiscard]] bool isMoving() const;
    void _remove();

    // --- state, by the names the scroll's rules use
    bool startFlg = false;
    double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
    double VIEW_AREA_MIN_Y = 0, VIEW_AREA_MAX_Y = 0;
    int mouseDownFlg = 0;  // 0 released, 1 pressed within the dead zone, 3 dragging
    double def_click_Y = 0, click_Y = 0;
    double movementY = 0;
    double loopMovementY = 0;
    int zeroFlg = 0;  // 0 none, 1 returning down to MIN_Y, 2 returning up to MAX_Y
    double MIN_HIT_SIZE = 0;
    bool isMinimum = false;
    double TargetMementoY = 0;

    [[nodiscard]] const rt::ContainerPtr& target() const { return TargetContainer; }
    [[nodiscard]] const std::shared_ptr<DepthManager>& depthMeter() const { return depthManager; }

private:
    void listenOn(const rt::DisplayPtr& obj, bool asContent);
    void onPress(const rt::PointerEvent& e);
    void onMove(const rt::PointerEvent& e);
    void onRelease() { mouseDownFlg = 0; }
    void _visibleCheck();

    rt::ContainerPtr TargetContainer;
    std::weak_ptr<rt::DisplayObject> mask_;
    MyClickManager* clicks_;
    std::shared_ptr<DummySprite> tgHitArea;
    std::weak_ptr<rt::DisplayObject> scene;
    std::vector<std::weak_ptr<rt::MovieClip>> containsMcs;
    std::vector<std::weak_ptr<rt::Container>> handlers;
    std::shared_ptr<DepthManager> depthManager;
    std::vector<rt::Handle> listeners_;
};
