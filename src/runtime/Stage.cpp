#include "runtime/Stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/MovieClip.h"
#include "runtime/Runtime.h"

namespace rt {

namespace {

// Does the object's area (its content and its subtree) cover the stage point? Used for hit
// areas, which take input whether or not they are shown. `m` maps o's space to the stage.
bool covers(const DisplayObject& o, Point p, const Matrix& m) {
    const Point local = m.inverted().apply(p);
    if (o.clipRect() && !o.clipRect()->contains(local)) return false;
    if (o.hitTestContent(local)) return true;
    if (o.isContainer())
        for (const auto& c : static_cast<const Container&>(o).children())
            if (covers(*c, p, m * c->localMatrix())) return true;
    return false;
}

// The innermost object under `p` in the subtree of `o` that takes input, or null.
// `m` maps o's space to the stage.
DisplayPtr hitIn(const DisplayPtr& o, Point p, const Matrix& m) {
    if (!o->visible()) return nullptr;
    const Point local = m.inverted().apply(p);
    if (o->clipRect() && !o->clipRect()->contains(local)) return nullptr;
    if (!o->isContainer()) return o->mouseEnabled() && o->hitTestContent(local) ? o : nullptr;

    const auto& c = static_cast<const Container&>(*o);
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (*it == c.hitArea()) continue;  // a hit area stands for its container, it is no target
        DisplayPtr hit = hitIn(*it, p, m * (*it)->localMatrix());
        if (!hit) continue;
        if (c.mouseChildren()) return hit;
        if (o->mouseEnabled()) return o;
        return nullptr;  // neither this container nor its children take input
    }
    if (!o->mouseEnabled()) return nullptr;
    if (const auto& area = c.hitArea(); area && covers(*area, p, area->concatenatedMatrix())) return o;
    return o->hitTestContent(local) ? o : nullptr;
}

void collectClips(const DisplayPtr& o, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (!o->isContainer()) return;
    for (const auto& c : static_cast<const Container&>(*o).children()) collectClips(c, out);
    if (o->kind() == DisplayKind::Clip) out.push_back(std::static_pointer_cast<MovieClip>(o));
}

}  // namespace

Stage::Stage() : overlay_(std::make_shared<Container>()) {
    overlay_->setName("overlay");
    overlay_->parent_ = this;
}

Stage::~Stage() { overlay_->parent_ = nullptr; }

void Stage::setFrameRate(double fps) { frameRate_ = std::max(0.0, fps); }

// --- fit

void Stage::setDrawableSize(PixelSize s) {
    if (s == drawable_) return;
    drawable_ = s;
    damageAll();
}

double Stage::fitScale() const {
    if (drawable_.width <= 0 || drawable_.height <= 0) return 1;
    return std::min(drawable_.width / double{kWidth}, drawable_.height / double{kHeight});
}

Rect Stage::visibleArea() const {
    const double s = fitScale();
    const double w = drawable_.width / s, h = drawable_.height / s;
    return {(kWidth - w) / 2, (kHeight - h) / 2, w, h};
}

Point Stage::toStage(PixelPoint p) const {
    const double s = fitScale();
    const Rect v = visibleArea();
    return {v.x + p.x / s, v.y + p.y / s};
}

PixelPoint Stage::toPixels(Point p) const {
    const double s = fitScale();
    const Rect v = visibleArea();
    return {static_cast<int>(std::lround((p.x - v.x) * s)), static_cast<int>(std::lround((p.y - v.y) * s))};
}

// --- input

DisplayPtr Stage::hitTest(Point p) const {
    if (DisplayPtr hit = hitIn(overlay_, p, overlay_->localMatrix()); hit && hit != overlay_) return hit;
    for (auto it = children().rbegin(); it != children().rend(); ++it)
        if (DisplayPtr hit = hitIn(*it, p, (*it)->localMatrix())) return hit;
    return nullptr;
}

namespace {

// The target and every ancestor up to the stage, innermost first.
std::vector<DisplayPtr> chainOf(DisplayPtr target) {
    std::vector<DisplayPtr> chain;
    for (DisplayPtr o = std::move(target); o; o = o->parentShared()) chain.push_back(o);
    return chain;
}

// The stage as a target, when nothing on it is under the pointer.
DisplayPtr self(const Stage* s) { return std::const_pointer_cast<DisplayObject>(s->weak_from_this().lock()); }

// Target first, then each ancestor, until a listener stops the event.
void bubble(const DisplayPtr& target, PointerEventType type, Point p) {
    if (!target) return;
    PointerEvent e;
    e.type = type;
    e.target = target;
    e.stage = p;
    for (auto& o : chainOf(target)) {
        e.currentTarget = o.get();
        o->dispatchPointer(e);
        if (e.propagationStopped) break;
    }
}

void dispatchTo(DisplayObject& o, PointerEventType type, const DisplayPtr& target, Point p) {
    PointerEvent e;
    e.type = type;
    e.target = target;
    e.currentTarget = &o;
    e.stage = p;
    o.dispatchPointer(e);
}

}  // namespace

DisplayPtr Stage::updateRollOver(Point p) {
    pointer_ = p;
    pointerInside_ = true;
    // Nothing hit: the pointer is over the stage itself.
    DisplayPtr target = hitTest(p);
    if (!target) target = self(this);
    std::vector<DisplayPtr> now = chainOf(target);

    std::vector<DisplayPtr> before;
    for (auto& w : hovered_)
        if (auto o = w.lock()) before.push_back(std::move(o));
    hovered_.clear();
    for (auto& o : now) hovered_.push_back(o);

    auto in = [](const std::vector<DisplayPtr>& v, const DisplayPtr& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    for (auto& o : before)  // innermost first
        if (!in(now, o)) dispatchTo(*o, PointerEventType::RollOut, o, p);
    for (auto it = now.rbegin(); it != now.rend(); ++it)  // outermost first
        if (!in(before, *it)) dispatchTo(**it, PointerEventType::RollOver, *it, p);
    // A roll handler may have taken the target away; the event then goes to what is there now.
    if (target->stage() != this && target.get() != this) {
        target = hitTest(p);
        if (!target) target = self(this);
    }
    return target;
}

void Stage::pointerDown(Point p) {
    DisplayPtr target = updateRollOver(p);
    setFocus(target && target->takesFocus() ? target : nullptr);
    bubble(target, PointerEventType::Down, p);
}

void Stage::pointerUp(Point p) { bubble(updateRollOver(p), PointerEventType::Up, p); }

void Stage::pointerMove(Point p) { bubble(updateRollOver(p), PointerEventType::Move, p); }

void Stage::pointerLeave() {
    pointerInside_ = false;
    std::vector<DisplayPtr> before;
    for (auto& w : hovered_)
        if (auto o = w.lock()) before.push_back(std::move(o));
    hovered_.clear();
    for (auto& o : before) dispatchTo(*o, PointerEventType::RollOut, o, pointer_);
}

void Stage::textInput(const std::string& utf8) {
    if (auto f = focus()) f->onTextInput(utf8);
}

void Stage::keyBackspace() {
    if (auto f = focus()) f->onBackspace();
}

void Stage::paste(const std::string& utf8) {
    if (auto f = focus()) f->onTextInput(utf8);
}

void Stage::setFocus(const DisplayPtr& f) {
    DisplayPtr old = focus_.lock();
    if (old == f) return;
    focus_ = f;
    if (old) old->onFocus(false);
    if (f) f->onFocus(true);
    if (hasRuntime() && (static_cast<bool>(old) != static_cast<bool>(f))) runtime().host().setTextInput(f != nullptr);
}

// --- timelines

void Stage::advanceTimelines() {
    // The snapshot's storage is kept from frame to frame; taken out while in use, so that a
    // nested pass would only allocate its own.
    std::vector<std::shared_ptr<MovieClip>> clips = std::move(timelineSnapshot_);
    clips.clear();
    for (const auto& c : children()) collectClips(c, clips);
    collectClips(overlay_, clips);
    for (auto& clip : clips)
        if (clip->onStage()) clip->advanceTimeline();
    clips.clear();  // the clips are not kept alive past the pass
    timelineSnapshot_ = std::move(clips);
}

}  // namespace rt
