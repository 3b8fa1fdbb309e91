#pragma once
// The root of the display tree: the 640 x 1120 design stage, fitted uniformly into the
// host's drawable ("show all"), so the visible area may reach past the stage on one axis.
// Above it lies the overlay, a layer that keeps taking input and drawing while the
// frame rate is 0 (a full-screen video is shown there).

#include <memory>
#include <vector>

#include "runtime/Display.h"

namespace rt {

class MovieClip;

class Stage : public Container {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 1120;

    Stage();
    ~Stage() override;

    [[nodiscard]] double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);  // 0: no frames
    [[nodiscard]] Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) {
        background_ = c;
        damageAll();
    }

    [[nodiscard]] const std::shared_ptr<Container>& overlay() const { return overlay_; }

    // The drawable and the fit of the stage into it.
    void setDrawableSize(PixelSize s);
    [[nodiscard]] PixelSize drawableSize() const { return drawable_; }
    [[nodiscard]] double fitScale() const;   // device pixels per design pixel
    [[nodiscard]] Rect visibleArea() const;  // the drawable, in design pixels
    [[nodiscard]] Point toStage(PixelPoint p) const;
    [[nodiscard]] PixelPoint toPixels(Point p) const;

    // Last known pointer position on the stage.
    [[nodiscard]] Point pointer() const { return pointer_; }
    [[nodiscard]] bool pointerInside() const { return pointerInside_; }

    // Change counter: bumped by every visible change; the renderer draws when it moved.
    [[nodiscard]] std::uint64_t changeCount() const { return changes_; }
    void markDirtyAlways() { ++changes_; }

    // Damage in device pixels since the last draw: areas that objects covered before they
    // changed (the renderer adds where they lie now). The whole drawable after a resize.
    void addDamage(const Rect& deviceArea) {
        ++changes_;
        if (!deviceArea.empty() && (damage_.empty() || !(damage_.back() == deviceArea))) damage_.push_back(deviceArea);
    }
    void damageAll() {
        ++changes_;
        damageAll_ = true;
    }
    [[nodiscard]] const std::vector<Rect>& damage() const { return damage_; }
    [[nodiscard]] bool wholeDamaged() const { return damageAll_; }
    void clearDamage() {
        damage_.clear();
        damageAll_ = false;
    }

    // --- input, called by the runtime with host events in order
    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    void pointerLeave();
    void textInput(const std::string& utf8);
    void keyBackspace();
    void paste(const std::string& utf8);
    // The object that takes keyboard input (an editable text field), set by a press on it.
    [[nodiscard]] DisplayPtr focus() const { return focus_.lock(); }
    void setFocus(const DisplayPtr& f);

    // The innermost object that takes input at a stage point (overlay first), or null.
    [[nodiscard]] DisplayPtr hitTest(Point p) const;

    // Moves every playing clip on the stage on by one frame.
    void advanceTimelines();

private:
    // Rolls out and over as the pointer moves to `p`; returns the target there (the stage when nothing).
    DisplayPtr updateRollOver(Point p);
    double frameRate_ = 30;
    Color background_ = Color::rgb(0x000000);
    std::shared_ptr<Container> overlay_;
    std::vector<std::shared_ptr<MovieClip>> timelineSnapshot_;  // reused, so a frame allocates nothing
    PixelSize drawable_{Stage::kWidth, Stage::kHeight};
    Point pointer_;
    bool pointerInside_ = false;
    std::vector<std::weak_ptr<DisplayObject>> hovered_;  // target and ancestors under the pointer
    std::weak_ptr<DisplayObject> focus_;
    std::uint64_t changes_ = 1;
    std::vector<Rect> damage_;
    bool damageAll_ = true;
};

}  // namespace rt
