/*
 * Works out bounds and coordinates across the display tree, edits child lists, delivers pointer
 * events and records the vector drawing of shapes. Changes to place or look end in markDirty,
 * which climbs the parent links to the stage and records nothing for a detached object. Edits of
 * the child list therefore depend on order: damage is marked while the child's parent link is set,
 * and onChildrenChanged runs once list and links agree. Bounds travel the other way, with
 * subtreeBounds descending from an object and joining the contentBounds of each one below it.
 */
#include "runtime/Display.h"

#include <algorithm>
#include <cmath>

#include "runtime/BitmapData.h"
#include "runtime/Stage.h"

namespace rt {

namespace {

// Bounds of `o` and its subtree under the matrix `m` (which maps o's space to the target space).
Rect subtreeBounds(const DisplayObject& o, const Matrix& m) {
    // Visibility is not consulted, so hidden objects count towards the bounds too.
    Rect r = m.mapRect(o.contentBounds());
    if (o.isContainer()) {
        const auto& c = static_cast<const Container&>(o);
        for (const auto& child : c.children()) r = r.united(subtreeBounds(*child, m * child->localMatrix()));
    }
    // Applied after the children are joined, so that the clip cuts the whole subtree and not just
    // this object's own content.
    if (const auto& clip = o.clipRect()) r = r.intersected(m.mapRect(*clip));
    return r;
}

}  // namespace

// ---------------------------------------------------------------- DisplayObject

DisplayObject::~DisplayObject() = default;

std::shared_ptr<Container> DisplayObject::parentShared() const {
    if (!parent_) return nullptr;
    // Gives null as well when no shared pointer owns the parent any longer, as during its
    // destruction.
    return std::static_pointer_cast<Container>(parent_->weak_from_this().lock());
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // Rules out a root of another kind before the costlier cast; a detached plain container passes
    // this test and gets null from the cast.
    if (o->kind_ != DisplayKind::Container) return nullptr;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void DisplayObject::markDirty() const {
    Stage* s = stage();
    if (!s) return;
    // drawn_ still holds the area of the last draw, so the old place is repaired even though the
    // property has already changed.
    s->addDamage(drawn_);
    changed_ = true;
}

void DisplayObject::setX(double v) {
    // Setting the same value again costs no damage, so code may assign positions on every frame
    // without causing redraws.
    if (x_ == v) return;
    x_ = v;
    markDirty();
}

void DisplayObject::setY(double v) {
    if (y_ == v) return;
    y_ = v;
    markDirty();
}

void DisplayObject::setPosition(double px, double py) {
    // Both axes are compared together, so a diagonal move marks damage once, where setX followed
    // by setY would do it twice.
    if (x_ == px && y_ == py) return;
    x_ = px;
    y_ = py;
    markDirty();
}

void DisplayObject::setScaleX(double v) {
    if (scaleX_ == v) return;
    scaleX_ = v;
    markDirty();
}

void DisplayObject::setScaleY(double v) {
    if (scaleY_ == v) return;
    scaleY_ = v;
    markDirty();
}

void DisplayObject::setRotation(double deg) {
    if (rotation_ == deg) return;
    rotation_ = deg;
    markDirty();
}

void DisplayObject::setAlpha(double v) {
    if (color_.alphaMultiplier == v) return;
    color_.alphaMultiplier = v;
    markDirty();
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    markDirty();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (color_ == ct) return;
    // Replaces the opacity too, because setAlpha stores its value in this same transform: after
    // setAlpha(0.5), a transform with multiplier 1 brings alpha() back to 1.
    color_ = ct;
    markDirty();
}

// Without a parent, getBounds receives null and uses concatenatedMatrix, which for a root equals
// its local matrix.
double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
    const double current = width();
    if (current > 0) {
        // Scales by the ratio of sizes and so keeps a mirrored object mirrored: unrotated, at
        // scale -0.5 and 50 wide, a width of 100 gives scale -1.
        setScaleX(scaleX_ * w / current);
        return;
    }
    // Scaled down to nothing: start again from the unscaled content.
    const Rect own = subtreeBounds(*this, Matrix::fromTransform(0, 0, 1, scaleY_, rotation_));
    // Content 200 wide at scale 1 gets scale 0.25 for a width of 50. With no content there is
    // nothing to divide by, and the scale stays.
    if (own.width > 0) setScaleX(w / own.width);
}

void DisplayObject::setHeight(double h) {
    const double current = height();
    if (current > 0) {
        setScaleY(scaleY_ * h / current);
        return;
    }
    const Rect own = subtreeBounds(*this, Matrix::fromTransform(0, 0, scaleX_, 1, rotation_));
    if (own.height > 0) setScaleY(h / own.height);
}

Matrix DisplayObject::localMatrix() const { return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first. The root's own transform is included.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m;
    if (space == this) {
        m = Matrix{};
    } else if (space == nullptr) {
        m = concatenatedMatrix();
    } else if (space == parent_) {
        m = localMatrix();
    } else {
        // Goes up from this object to the root, then down into the other space.
        m = space->concatenatedMatrix().inverted() * concatenatedMatrix();
    }
    return subtreeBounds(*this, m);
}

void DisplayObject::setClipRect(std::optional<Rect> r) {
    if (clip_ == r) return;
    clip_ = r;
    markDirty();
}

Handle DisplayObject::on(PointerEventType type, PointerListener fn) {
    for (auto& [t, list] : listeners_)
        if (t == type) return list->add(std::move(fn));
    auto list = std::make_shared<CallbackList<PointerEvent&>>();
    listeners_.emplace_back(type, list);
    return list->add(std::move(fn));
}

void DisplayObject::dispatchPointer(PointerEvent& e) {
    for (auto& [t, list] : listeners_) {
        if (t != e.type) continue;
        auto keep = list;  // a listener may drop this object's last owner
        keep->dispatch(e);
        // The listener may have destroyed this object, so listeners_ must not be touched again
        // after dispatch.
        return;
    }
}

bool DisplayObject::hasListeners(PointerEventType type) const {
    // A list stays in place once created, so finding one is not enough; it must also hold a
    // listener.
    for (const auto& [t, list] : listeners_)
        if (t == type) return !list->empty();
    return false;
}

bool DisplayObject::hitTestContent(Point local) const { return contentBounds().contains(local); }

// ---------------------------------------------------------------- Container

Container::~Container() {
    // Children may outlive this container through other owners; they must not see a dead parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayPtr Container::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

DisplayPtr Container::childByName(std::string_view name) const {
    // Searches from the bottom; among children of the same name the lowest wins.
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::childIndex(const DisplayObject* c) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i);
    return -1;
}

bool Container::contains(const DisplayObject* d) const {
    for (; d; d = d->parent()) {
        if (d == this) return true;
    }
    return false;
}

void Container::addChild(DisplayPtr c) {
    if (!c) return;
    // With three children, a new one goes to index 3, but one already here can only move to index
    // 2, since it leaves its old slot first.
    const int top = c->parent_ == this ? numChildren() - 1 : numChildren();
    addChildAt(std::move(c), top);
}

void Container::addChildAt(DisplayPtr c, int index) {
    if (!c || c.get() == this) return;
    // A container cannot become its own descendant.
    if (c->isContainer() && static_cast<const Container&>(*c).contains(this)) return;
    if (c->parent_ == this) {
        setChildIndex(c.get(), index);
        return;
    }
    // Leaving the old parent first marks the old place as damaged; the by-value pointer keeps the
    // child alive in between.
    if (c->parent_) c->parent_->removeChild(c.get());
    index = std::clamp(index, 0, numChildren());
    // Must come before markDirty, which finds the stage through this link.
    c->parent_ = this;
    const auto at = children_.insert(children_.begin() + index, std::move(c));
    (*at)->markDirty();
    onChildrenChanged();
}

void Container::removeChild(const DisplayObject* c) {
    const int i = childIndex(c);
    if (i >= 0) removeChildAt(i);
}

DisplayPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayPtr c = children_[static_cast<std::size_t>(index)];
    c->markDirty();  // while still attached, so the stage sees it go
    children_.erase(children_.begin() + index);
    c->parent_ = nullptr;
    onChildrenChanged();
    return c;
}

void Container::removeAllChildren() {
    if (children_.empty()) return;
    for (auto& c : children_) c->markDirty();
    // Holds the children until the function ends, so that none is destroyed before its link is
    // cleared and the hook has seen an empty list.
    auto gone = std::move(children_);
    children_.clear();
    for (auto& c : gone) c->parent_ = nullptr;
    onChildrenChanged();
}

void Container::setChildIndex(const DisplayObject* c, int index) {
    const int from = childIndex(c);
    if (from < 0) return;
    // The index is the final position: moving A to 2 in [A, B, C] leaves [B, C] after the erase,
    // then gives [B, C, A].
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    DisplayPtr keep = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    keep->markDirty();
    onChildrenChanged();
}

void Container::setHitArea(std::shared_ptr<DisplayObject> area) { hitArea_ = std::move(area); }

// Empty because subtreeBounds adds the children itself.
Rect Container::contentBounds() const { return {}; }

// ---------------------------------------------------------------- Bitmap, Shape

void Bitmap::setData(BitmapDataPtr d) {
    // Compares pointers, not pixels: passing the same data again after drawing into it marks
    // nothing.
    if (d == data_) return;
    data_ = std::move(d);
    markDirty();
}

Rect Bitmap::contentBounds() const {
    if (!data_ || data_->disposed()) return {};
    return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

void Shape::fillRect(Rect r, Color c, double radius) {
    fills_.push_back({r, c, radius});
    markDirty();
}

void Shape::lineStyle(const LineStyle& style) {
    pen_ = style;
    strokeOpen_ = false;  // a new pen starts a new run at the same point
}

void Shape::moveTo(Point p) {
    penAt_ = p;
    strokeOpen_ = false;
}

void Shape::lineTo(Point p) {
    // A line drawn before any moveTo starts at the origin.
    const Point from = penAt_.value_or(Point{});
    penAt_ = p;
    if (pen_.thickness <= 0) return;
    if (!strokeOpen_) {
        // The stroke copies the pen, so a later lineStyle leaves it unchanged. Two lineTo calls in
        // a row make one stroke of three points; a lineStyle between them makes two strokes that
        // share the middle point.
        strokes_.push_back({{from}, pen_});
        strokeOpen_ = true;
    }
    strokes_.back().points.push_back(p);
    markDirty();
}

void Shape::drawEllipse(Rect box) {
    if (box.empty() || (!fill_ && pen_.thickness <= 0)) return;
    ellipses_.push_back({box, fill_, pen_});
    strokeOpen_ = false;
    markDirty();
}

void Shape::clear() {
    penAt_.reset();
    strokeOpen_ = false;
    fill_.reset();
    if (fills_.empty() && strokes_.empty() && ellipses_.empty()) return;
    fills_.clear();
    strokes_.clear();
    ellipses_.clear();
    markDirty();
}

Rect Shape::contentBounds() const {
    Rect r;
    for (const auto& f : fills_) r = r.united(f.rect);
    for (const auto& e : ellipses_) {
        // The outline straddles the edge of the box: thickness 4 makes a box 100 wide cover 104.
        const double h = e.outline.thickness / 2;
        r = r.united({e.box.x - h, e.box.y - h, e.box.width + 2 * h, e.box.height + 2 * h});
    }
    for (const auto& s : strokes_) {
        // At least half a unit each way, so that a perfectly level hairline still has an area to
        // damage.
        const double h = std::max(s.style.thickness / 2, 0.5);
        for (const Point p : s.points) r = r.united({p.x - h, p.y - h, 2 * h, 2 * h});
    }
    return r;
}

namespace {
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Position of the nearest point along the segment, held to its ends. For a (0,0), b (10,0) and
    // p (13,4) the raw 1.3 becomes 1, and the distance is 5, measured from b. A segment of no
    // length counts as the point a.
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
}  // namespace

bool Shape::hitTestContent(Point local) const {
    if (std::any_of(fills_.begin(), fills_.end(), [&](const Fill& f) { return f.rect.contains(local); })) return true;
    for (const auto& e : ellipses_) {
        const double h = e.outline.thickness / 2;
        const double rx = e.box.width / 2 + h, ry = e.box.height / 2 + h;
        // Offsets from the centre in units of the radii, which turns the ellipse into a unit
        // circle. With radii 50 and 25, a point 30 right and 20 down gives 0.6 and 0.8, exactly on
        // the edge.
        const double nx = (local.x - e.box.x - e.box.width / 2) / rx, ny = (local.y - e.box.y - e.box.height / 2) / ry;
        if (nx * nx + ny * ny <= 1) return true;
    }
    for (const auto& s : strokes_)
        for (std::size_t i = 1; i < s.points.size(); ++i)
            if (distanceToSegment(local, s.points[i - 1], s.points[i]) <= s.style.thickness / 2) return true;
    return false;
}

}  // namespace rt
