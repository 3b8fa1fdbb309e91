/*
 * Turns pointer events into a vertical content position. A drag moves the content at once and
 * keeps its last step; after the release play_loop uses that step up as a glide, or starts a
 * return when the content lies outside MIN_Y to MAX_Y. checkMySize sets this range, so it has to
 * run again when the content or the mask changes size. Scroll and bar exchange a share from 0 to
 * 1, where 1 shows the top of the content: OrderDepth takes it from the bar, synchroDepth hands it
 * back.
 */
#include "lib/MyScroll.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "lib/Tutility.h"
#include "runtime/MovieClip.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/DummySprite.h"
#include "system/IFScene.h"
#include "system/MyClickManager.h"

namespace {

constexpr double kDeadZone = 10;
constexpr double kFriction = 0.92;
constexpr double kReturnShare = 8;
constexpr double kStopSpeed = 0.2;

MyClickManager& registryOr(MyClickManager* clicks) { return clicks ? *clicks : *Main::getInstance()->myClickManager; }

}  // namespace

MyScroll::MyScroll(rt::ContainerPtr content, const rt::DisplayPtr& mask, MyClickManager* clicks)
    : TargetContainer(std::move(content)), mask_(mask), clicks_(clicks), tgHitArea(DummySprite::create()) {
    if (!TargetContainer) return;
    for (rt::Container* p = TargetContainer->parent(); p; p = p->parent()) {
        if (dynamic_cast<IFScene*>(p)) {
            scene = p->weak_from_this();
            break;
        }
    }
    if (auto s = scene.lock()) listenOn(s, false);
    listenOn(TargetContainer, true);
    if (rt::hasRuntime()) {
        listeners_.push_back(
            rt::runtime().stage().on(rt::PointerEventType::RollOut, [this](rt::PointerEvent&) { onRelease(); }));
    }
    checkMySize();
}

MyScroll::~MyScroll() { _remove(); }

void MyScroll::listenOn(const rt::DisplayPtr& obj, bool asContent) {
    // The handles go with this scroll, so the listeners never outlive it.
    if (asContent) {
        listeners_.push_back(obj->on(rt::PointerEventType::Down, [this](rt::PointerEvent& e) { onPress(e); }));
        listeners_.push_back(obj->on(rt::PointerEventType::Move, [this](rt::PointerEvent& e) { onMove(e); }));
    }
    listeners_.push_back(obj->on(rt::PointerEventType::Up, [this](rt::PointerEvent&) { onRelease(); }));
    listeners_.push_back(obj->on(rt::PointerEventType::RollOut, [this](rt::PointerEvent&) { onRelease(); }));
}

void MyScroll::addRegistHandler(const rt::ContainerPtr& driver) {
    if (!driver) return;
    for (const auto& h : handlers)
        if (h.lock() == driver) return;
    handlers.push_back(driver);
    listenOn(driver, true);
}

void MyScroll::onPress(const rt::PointerEvent& e) {
    // A second listener reporting the same press changes nothing. A fresh press clears the speed
    // below and so stops a running glide.
    if (mouseDownFlg == 1) return;
    zeroFlg = 0;
    movementY = 0;
    loopMovementY = 0;
    def_click_Y = click_Y = e.stage.y;
    mouseDownFlg = 1;
}

void MyScroll::onMove(const rt::PointerEvent& e) {
    const double y = e.stage.y;
    if (mouseDownFlg == 1) {
        // Truncation lets the drag start at 11 whole pixels, not at 10.9. click_Y is still the
        // press point then, so the first step covers it all: pressed at 500 and moved to 489, the
        // content rises by 11.
        const double d = std::trunc(y - def_click_Y);
        if (std::abs(d) <= kDeadZone) return;
        mouseDownFlg = 3;
    }
    if (mouseDownFlg != 3) return;
    const double stepY = click_Y - y;
    TargetContainer->setY(TargetContainer->y() - stepY);
    click_Y = def_click_Y = y;
    movementY = stepY;
    loopMovementY = -stepY;
    zeroFlg = 0;
}

void MyScroll::play_loop() {
    if (!startFlg || !TargetContainer) return;
    auto& c = *TargetContainer;
    // A return starts only with no finger down and no return under way. With the content 80 pixels
    // short of MIN_Y the speed becomes 80 / 8 = 10, and friction makes the first step 9.2.
    if (mouseDownFlg == 0 && zeroFlg == 0) {
        if (c.y() < MIN_Y) {
            loopMovementY = (MIN_Y - c.y()) / kReturnShare;
            zeroFlg = 1;
        } else if (c.y() > MAX_Y) {
            loopMovementY = (MAX_Y - c.y()) / kReturnShare;
            zeroFlg = 2;
        }
    }
    if (loopMovementY != 0 && mouseDownFlg == 0) {
        const double m = std::abs(std::trunc(movementY));
        loopMovementY *= kFriction;
        // movementY still holds the last drag step here. If that was under one pixel, the return
        // flag is dropped each frame and the next frame takes a new speed from the remaining gap;
        // otherwise the first speed just decays.
        if (m == 0) {
            movementY = 0;
            zeroFlg = 0;
        }
        if (loopMovementY > -kStopSpeed && loopMovementY < kStopSpeed) {
            loopMovementY = 0;
            zeroFlg = 0;
        }
        c.setY(c.y() + loopMovementY);
        // The decaying steps of a return can add up to about 1.44 times the gap (0.92 / 0.08 / 8),
        // so the content is stopped exactly on the limit.
        if (zeroFlg == 2 && c.y() <= MAX_Y) {
            c.setY(MAX_Y);
            loopMovementY = 0;
            zeroFlg = 0;
        } else if (zeroFlg == 1 && c.y() >= MIN_Y) {
            c.setY(MIN_Y);
            loopMovementY = 0;
            zeroFlg = 0;
        }
    }
    _visibleCheck();
    if (depthManager) depthManager->synchroDepth(getNowPercent());
}

void MyScroll::_visibleCheck() {
    auto& c = *TargetContainer;
    if (c.y() == TargetMementoY) return;
    if (VIEW_AREA_MIN_Y == 0 && VIEW_AREA_MAX_Y == 0) return;
    TargetMementoY = c.y();
    // The list holds clips only and is expected to be one shorter than the child list; any other
    // size rebuilds it.
    if (static_cast<int>(containsMcs.size()) != c.numChildren() - 1) {
        containsMcs.clear();
        for (const auto& child : c.children())
            if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) containsMcs.push_back(clip);
    }
    for (const auto& weak : containsMcs) {
        const auto clip = weak.lock();
        if (!clip) continue;
        const double top = clip->y() + c.y(), h = clip->height();
        // One clip height of margin is kept on both sides: in a view from 100 to 700, a clip 100
        // high stays visible while its y is between 0 and 800.
        clip->setVisible(!(top + h < VIEW_AREA_MIN_Y || top - h > VIEW_AREA_MAX_Y));
    }
}

void MyScroll::checkMySize() {
    if (!TargetContainer) return;
    auto& c = *TargetContainer;
    tgHitArea->_remove();
    const rt::Rect own = c.getBounds(&c);
    isMinimum = own.height < MIN_HIT_SIZE;
    tgHitArea->_start(TargetContainer, own.x, own.y, own.width, isMinimum ? MIN_HIT_SIZE : own.height, 0);

    const rt::Rect b = c.getBounds(c.parent());
    const double y0 = c.y();
    // Distances from the content's origin to its edges, which must lie on either side of it.
    // Content at y 100 reaching from 100 to 1100, in a view from 100 to 700, gives over 0 and
    // under 1000, hence MIN_Y -300, MAX_Y 100 and DISTANCE 400.
    const double over = std::abs(b.top() - y0), under = std::abs(b.bottom() - y0);
    MIN_Y = y0 - under;
    MAX_Y = y0 + over;
    if (auto mask = mask_.lock()) {
        const rt::Rect v = mask->getBounds(mask->parent());
        VIEW_AREA_MIN_Y = v.top();
        VIEW_AREA_MAX_Y = v.bottom();
        MIN_Y = VIEW_AREA_MAX_Y - under;
        MAX_Y = VIEW_AREA_MIN_Y + over;
    }
    if (MAX_Y < MIN_Y) MAX_Y = MIN_Y = y0;  // lower than the view: nothing to scroll
    DISTANCE = MAX_Y - MIN_Y;
}

// Expects p within 0 to 1, which both callers in DepthManager ensure. In a range from -300 to 100,
// 0.75 puts the content at 0.
void MyScroll::OrderDepth(double p) {
    if (!TargetContainer || DISTANCE == 0) return;  // no range: the content stays where it is
    TargetContainer->setY(MIN_Y + DISTANCE * p);
    if (depthManager) depthManager->synchroDepth(getNowPercent());
}

double MyScroll::getNowPercent() const {
    if (!TargetContainer || DISTANCE == 0) return 0;
    return std::clamp((TargetContainer->y() - MIN_Y) / DISTANCE, 0.0, 1.0);
}

bool MyScroll::isMoving() const { return std::abs(loopMovementY) > 5 || std::abs(movementY) > 5; }

void MyScroll::toUseDepthMeter(const rt::DisplayPtr& knob, const rt::ContainerPtr& area, const rt::DisplayPtr& up,
                               const rt::DisplayPtr& down) {
    // The old bar goes even when the new arguments are null, so such a call leaves the scroll
    // without one.
    toEjectDepthMeter();
    if (!knob || !area) return;
    depthManager = std::make_shared<DepthManager>(*this, registryOr(clicks_), knob, area);
    depthManager->start();
    if (up && down) depthManager->addUpDownBtn(up, down);
}

void MyScroll::toEjectDepthMeter() {
    if (depthManager) depthManager->_remove();
    depthManager.reset();
}

void MyScroll::_remove() {
    if (tgHitArea) tgHitArea->_remove();
    mouseDownFlg = 0;
    movementY = loopMovementY = 0;
    TargetMementoY = DISTANCE = MAX_Y = MIN_Y = 0;
    toEjectDepthMeter();
    containsMcs.clear();
    listeners_.clear();
    handlers.clear();
    scene.reset();
}

// --- DepthManager

DepthManager::DepthManager(MyScroll& scroll, MyClickManager& clicks, rt::DisplayPtr knob, rt::ContainerPtr area)
    : myMonitor(&scroll), clicks_(clicks), myBar(std::move(knob)), depthEventArea(std::move(area)) {
    // Half the knob's height comes off both ends, which fits a knob with its origin in the middle:
    // an area from 100 to 500 and a knob 40 high give 120 to 480. The limits are in the area's
    // parent space, so the knob's y must be too.
    const rt::Rect a = depthEventArea->getBounds(depthEventArea->parent());
    const double half = myBar->height() / 2;
    MIN_Y = a.top() + half;
    MAX_Y = a.bottom() - half;
    DISTANCE = MAX_Y - MIN_Y;
    myBar->setMouseEnabled(false);
    if (auto c = std::dynamic_pointer_cast<rt::Container>(myBar)) Tutility::toEnabled(*c, false);
}

DepthManager::~DepthManager() { _remove(); }

void DepthManager::start() {
    std::weak_ptr<DepthManager> weak = weak_from_this();
    clicks_.addEventListenerMove(depthEventArea, [weak](rt::PointerEvent& e) {
        if (auto self = weak.lock()) self->onKnobDrag(e);
    });
}

void DepthManager::onKnobDrag(rt::PointerEvent& e) {
    if (!myMonitor || !myBar) return;
    const rt::Container* space = depthEventArea ? depthEventArea->parent() : nullptr;
    const double y = space ? space->globalToLocal(e.stage).y : e.stage.y;
    // std::clamp needs its bounds in order; the max ensures that when the area is shorter than the
    // knob and MAX_Y falls below MIN_Y.
    const double knobY = std::clamp(y, MIN_Y, std::max(MIN_Y, MAX_Y));
    myBar->setY(knobY);
    // The direction is reversed, as the top of the bar means 1: with a travel from 120 to 480, a
    // knob at 210 gives 270 / 360 = 0.75.
    const double p = DISTANCE > 0 ? (MAX_Y - knobY) / DISTANCE : 0;
    memento = p;
    myMonitor->OrderDepth(p);
}

void DepthManager::synchroDepth(double p) {
    if (p == memento || !myBar) return;
    memento = p;
    myBar->setY(std::clamp(MAX_Y - DISTANCE * p, MIN_Y, std::max(MIN_Y, MAX_Y)));
}

void DepthManager::step(double delta) {
    if (!myMonitor) return;
    myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() + delta, 0.0, 1.0));
}

void DepthManager::addUpDownBtn(const rt::DisplayPtr& up, const rt::DisplayPtr& down) {
    myUEbtn = up;
    mySHITAbtn = down;
    std::weak_ptr<DepthManager> weak = weak_from_this();
    // Up adds, because 1 is the content's top; over a range of 400 pixels one tap moves it by 20.
    clicks_.addEventListener(up, [weak](rt::PointerEvent&) {
        if (auto self = weak.lock()) self->step(0.05);
    });
    clicks_.addEventListener(down, [weak](rt::PointerEvent&) {
        if (auto self = weak.lock()) self->step(-0.05);
    });
    clicks_.setDownMeido(up.get(), 0);
    clicks_.setDownMeido(down.get(), 0);
}

void DepthManager::_remove() {
    // The registry is given the raw pointers, so this comes before the resets. The destructor's
    // repeated call finds them null and skips it.
    if (myUEbtn) clicks_.removeEventListener(myUEbtn.get());
    if (mySHITAbtn) clicks_.removeEventListener(mySHITAbtn.get());
    if (depthEventArea) clicks_.removeEventListener(depthEventArea.get());
    myUEbtn.reset();
    mySHITAbtn.reset();
    depthEventArea.reset();
    myBar.reset();
    myMonitor = nullptr;
}
