#pragma once
// The display tree. A Container owns its children through shared pointers; a child
// knows its parent weakly. Anyone else who keeps a display object holds a shared or
// weak pointer to it. Every change that can alter the picture marks damage: the area the
// object covered when last drawn goes to the stage at once, and the object is flagged so
// that the next draw adds the area it covers now. Only damaged areas are drawn again, and
// a screen on which nothing moves is not drawn at all.
//
// Kinds: Container (a plain group that may take a hit area), MovieClip (a container
// with a timeline), Bitmap (shows shared BitmapData), Shape (vector drawing) and
// TextField (Text.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Events.h"
#include "runtime/Geometry.h"
#include "runtime/Handle.h"

namespace rt {

class Container;
class Stage;

enum class DisplayKind { Container, Clip, Bitmap, Shape, Text };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(DisplayKind kind) : kind_(kind) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    [[nodiscard]] DisplayKind kind() const { return kind_; }
    [[nodiscard]] bool isContainer() const { return kind_ == DisplayKind::Container || kind_ == DisplayKind::Clip; }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- place in the tree
    [[nodiscard]] Container* parent() const { return parent_; }
    [[nodiscard]] std::shared_ptr<Container> parentShared() const;
    [[nodiscard]] Stage* stage() const;  // the stage when attached to it, else null
    [[nodiscard]] bool onStage() const { return stage() != nullptr; }
    void removeFromParent();

    // --- transform and look
    [[nodiscard]] double x() const { return x_; }
    [[nodiscard]] double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py);
    [[nodiscard]] double scaleX() const { return scaleX_; }
    [[nodiscard]] double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    [[nodiscard]] double rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(double deg);
    // Opacity: the alpha multiplier of the colour transform.
    [[nodiscard]] double alpha() const { return color_.alphaMultiplier; }
    void setAlpha(double v);
    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool v);
    [[nodiscard]] const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& ct);

    // Size of the bounds in the parent's space; setting it changes the scale.
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    void setWidth(double w);
    void setHeight(double h);

    [[nodiscard]] Matrix localMatrix() const;
    [[nodiscard]] Matrix concatenatedMatrix() const;  // local -> stage
    [[nodiscard]] Point localToGlobal(Point p) const;
    [[nodiscard]] Point globalToLocal(Point p) const;
    // Bounds of this object and its subtree in `space` (null: the stage; this: own space).
    [[nodiscard]] Rect getBounds(const DisplayObject* space) const;
    // Bounds of the content in its own coordinates (no transform applied).
    [[nodiscard]] virtual Rect contentBounds() const { return {}; }

    // A rectangular clip in this object's own coordinates: nothing of the subtree
    // shows or takes input outside it.
    void setClipRect(std::optional<Rect> r);
    [[nodiscard]] const std::optional<Rect>& clipRect() const { return clip_; }

    // --- input
    [[nodiscard]] bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Adds a pointer listener; it lives as long as the handle.
    [[nodiscard]] Handle on(PointerEventType type, PointerListener fn);
    // Called by the input dispatcher.
    void dispatchPointer(PointerEvent& e);
    [[nodiscard]] bool hasListeners(PointerEventType type) const;
    // Does the local point fall on this object's own content (children not included)?
    [[nodiscard]] virtual bool hitTestContent(Point local) const;

    // Keyboard input while this object has the stage's focus (editable text fields).
    virtual void onTextInput(const std::string& /*utf8*/) {}
    virtual void onBackspace() {}
    virtual void onFocus(bool /*focused*/) {}
    [[nodiscard]] virtual bool takesFocus() const { return false; }

    // Marks the area this object and its subtree cover, before and after the change, as
    // damaged; used by every setter.
    void markDirty() const;

    // --- kept by the renderer
    // The device rectangle the subtree covered when last drawn (empty when it showed nothing).
    [[nodiscard]] const Rect& drawnBounds() const { return drawn_; }
    void setDrawnBounds(const Rect& r) const { drawn_ = r; }
    // Whether the object changed since the renderer last saw it; clears the flag.
    [[nodiscard]] bool takeChanged() const { return std::exchange(changed_, false); }
    // A stamp of content the object does not own (the version of a bitmap's pixels).
    [[nodiscard]] std::uint64_t drawnStamp() const { return stamp_; }
    void setDrawnStamp(std::uint64_t v) const { stamp_ = v; }

protected:
    friend class Container;
    friend class Stage;  // the overlay's parent is the stage, though it is not among its children
    Container* parent_ = nullptr;

private:
    DisplayKind kind_;
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    ColorTransform color_;
    std::optional<Rect> clip_;
    mutable Rect drawn_;
    mutable bool changed_ = true;
    mutable std::uint64_t stamp_ = 0;
    std::vector<std::pair<PointerEventType, std::shared_ptr<CallbackList<PointerEvent&>>>> listeners_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

class Container : public DisplayObject {
public:
    Container() : DisplayObject(DisplayKind::Container) {}
    ~Container() override;

    [[nodiscard]] int numChildren() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] const std::vector<DisplayPtr>& children() const { return children_; }
    [[nodiscard]] DisplayPtr childAt(int index) const;
    [[nodiscard]] DisplayPtr childByName(std::string_view name) const;
    // Typed lookup: null when absent or of another type.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> child(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(childByName(name));
    }
    [[nodiscard]] int childIndex(const DisplayObject* c) const;  // -1 when not a child
    [[nodiscard]] bool contains(const DisplayObject* d) const;   // self or a descendant

    // Adds on top; a child of another container moves here, a child of this one moves to the top.
    void addChild(DisplayPtr c);
    void addChildAt(DisplayPtr c, int index);
    void removeChild(const DisplayObject* c);
    DisplayPtr removeChildAt(int index);
    void removeAllChildren();
    void setChildIndex(const DisplayObject* c, int index);

    // Whether children can be the target of pointer events (false: this container is).
    [[nodiscard]] bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // An object whose area takes this container's input (it may be hidden).
    void setHitArea(std::shared_ptr<DisplayObject> area);
    [[nodiscard]] const std::shared_ptr<DisplayObject>& hitArea() const { return hitArea_; }

    [[nodiscard]] Rect contentBounds() const override;
    [[nodiscard]] bool hitTestContent(Point) const override { return false; }

protected:
    explicit Container(DisplayKind kind) : DisplayObject(kind) {}
    virtual void onChildrenChanged() {}

private:
    std::vector<DisplayPtr> children_;
    bool mouseChildren_ = true;
    std::shared_ptr<DisplayObject> hitArea_;
};

using ContainerPtr = std::shared_ptr<Container>;

// Pixels shared by any number of Bitmaps. The pixel store is opaque here; the
// renderer and the loaders reach it through BitmapPixels (BitmapData.h).
class BitmapData;
using BitmapDataPtr = std::shared_ptr<BitmapData>;

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr) : DisplayObject(DisplayKind::Bitmap), data_(std::move(data)) {}
    [[nodiscard]] const BitmapDataPtr& data() const { return data_; }
    void setData(BitmapDataPtr d);
    [[nodiscard]] bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) {
        smoothing_ = v;
        markDirty();
    }
    [[nodiscard]] Rect contentBounds() const override;
    // Hit by its rectangle, transparent pixels included.
    [[nodiscard]] bool hitTestContent(Point local) const override { return contentBounds().contains(local); }

private:
    BitmapDataPtr data_;
    bool smoothing_ = true;
};

// Vector drawing: filled rectangles (optionally rounded), lines drawn with a pen and
// ellipses filled and outlined. Rectangles are drawn first, then ellipses, then lines,
// each kind in the order it was added.
class Shape : public DisplayObject {
public:
    enum class Caps { None, Round, Square };
    enum class Joints { Round, Bevel, Miter };
    struct LineStyle {
        double thickness = 0;  // 0: no line
        Color color;
        bool pixelHinting = false;  // points fall on whole device pixels
        bool scaleStroke = true;    // the width scales with the layer ("normal"); false keeps it in pixels
        Caps caps = Caps::Round;
        Joints joints = Joints::Round;
        double miterLimit = 3;  // a miter reaching further than this many half-widths is bevelled
    };
    struct Fill {
        Rect rect;
        Color color;
        double radius = 0;
    };
    // One connected run of line segments.
    struct Stroke {
        std::vector<Point> points;
        LineStyle style;
    };
    struct Ellipse {
        Rect box;
        std::optional<Color> fill;
        LineStyle outline;  // thickness 0: none
    };

    Shape() : DisplayObject(DisplayKind::Shape) {}
    void fillRect(Rect r, Color c, double radius = 0);
    // The pen of the lines and outlines that follow.
    void lineStyle(const LineStyle& style);
    void moveTo(Point p);
    void lineTo(Point p);
    // The fill of the ellipses that follow, until endFill.
    void beginFill(Color c) { fill_ = c; }
    void endFill() { fill_.reset(); }
    void drawEllipse(Rect box);
    void clear();

    [[nodiscard]] const std::vector<Fill>& fills() const { return fills_; }
    [[nodiscard]] const std::vector<Stroke>& strokes() const { return strokes_; }
    [[nodiscard]] const std::vector<Ellipse>& ellipses() const { return ellipses_; }
    [[nodiscard]] Rect contentBounds() const override;
    [[nodiscard]] bool hitTestContent(Point local) const override;

private:
    std::vector<Fill> fills_;
    std::vector<Stroke> strokes_;
    std::vector<Ellipse> ellipses_;
    LineStyle pen_;
    std::optional<Color> fill_;
    std::optional<Point> penAt_;  // where the next lineTo starts
    bool strokeOpen_ = false;     // the last stroke still grows with lineTo
};

}  // namespace rt
