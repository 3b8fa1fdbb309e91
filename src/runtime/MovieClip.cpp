/*
 * Plays a clip's timeline. Every change of frame goes through enterFrame(), which stores the
 * frame, counts the entry, brings the layers' children into line with the symbol's keys and then
 * runs the frame's actions and script. A LayerState for each layer remembers which key made its
 * child and which key was last applied, so a child is touched only when the key in force changes
 * or a tween runs. Actions may call a go-to and so re-enter enterFrame(); the entry count lets the
 * outer run notice this and stop, and a depth limit ends endless chains.
 */
#include "runtime/MovieClip.h"

#include <algorithm>

#include "runtime/BitmapData.h"
#include "runtime/ClipData.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "runtime/Text.h"

namespace rt {

namespace {

// Frame actions that jump to other frames may chain; past this depth the chain is a loop.
constexpr int kMaxActionDepth = 32;

// Lets symbolName() return a reference even for a clip without a symbol; the static outlives its
// callers.
const std::string& emptyName() {
    static const std::string s;
    return s;
}

// A key for which this is false, and which is not marked empty, only changes the properties of the
// child an earlier key placed.
bool hasContent(const KeyFrame& k) { return k.picture || k.clip || k.text || k.rect || k.group; }

// The properties a layer's keys give its child at one frame.
struct Props {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    ColorTransform color;

    // Overwrites only what the key sets, so taking several keys in order leaves each property at
    // the last value given for it.
    void take(const KeyFrame& k) {
        if (k.x) x = *k.x;
        if (k.y) y = *k.y;
        if (k.scaleX) scaleX = *k.scaleX;
        if (k.scaleY) scaleY = *k.scaleY;
        if (k.rotation) rotation = *k.rotation;
        if (k.color) {
            color = *k.color;
            // A colour brings its own alpha unless the key also names one: a colour with
            // alphaMultiplier 0.5 alone gives 0.5, with alpha 0.8 beside it 0.8. From here on
            // `alpha` is the value that counts.
            if (!k.alpha) alpha = color.alphaMultiplier;
        }
        if (k.alpha) alpha = *k.alpha;
        if (k.visible) visible = *k.visible;
    }

    static double mix(double a, double b, double t) { return a + (b - a) * t; }
    // The colour's alphaMultiplier is not mixed, because applyTo() replaces it with `alpha`.
    // Visibility keeps the starting value until the next key is reached.
    [[nodiscard]] Props towards(const Props& o, double t) const {
        Props p = *this;
        p.x = mix(x, o.x, t);
        p.y = mix(y, o.y, t);
        p.scaleX = mix(scaleX, o.scaleX, t);
        p.scaleY = mix(scaleY, o.scaleY, t);
        // Mixed as a plain number, not along the shorter way round: from 350 to 10 the half-way
        // value is 180.
        p.rotation = mix(rotation, o.rotation, t);
        p.alpha = mix(alpha, o.alpha, t);
        auto& c = p.color;
        c.redMultiplier = mix(color.redMultiplier, o.color.redMultiplier, t);
        c.greenMultiplier = mix(color.greenMultiplier, o.color.greenMultiplier, t);
        c.blueMultiplier = mix(color.blueMultiplier, o.color.blueMultiplier, t);
        c.redOffset = mix(color.redOffset, o.color.redOffset, t);
        c.greenOffset = mix(color.greenOffset, o.color.greenOffset, t);
        c.blueOffset = mix(color.blueOffset, o.color.blueOffset, t);
        c.alphaOffset = mix(color.alphaOffset, o.color.alphaOffset, t);
        return p;
    }

    void applyTo(DisplayObject& d) const {
        ColorTransform ct = color;
        ct.alphaMultiplier = alpha;
        d.setPosition(x, y);
        d.setScaleX(scaleX);
        d.setScaleY(scaleY);
        d.setRotation(rotation);
        d.setColorTransform(ct);
        d.setVisible(visible);
    }
};

// Other names, the empty one included, mean left.
TextFormat::Align alignOf(const std::string& a) {
    if (a == "center") return TextFormat::Align::Center;
    if (a == "right") return TextFormat::Align::Right;
    return TextFormat::Align::Left;
}

}  // namespace

// What a layer has placed: its child, the key that made it, and the key whose
// properties were last applied (so a child that does not move is left to code).
struct MovieClip::LayerState {
    // Still held after code has taken the child off the clip, so whether it is shown must be asked
    // of its parent.
    DisplayPtr child;
    // Index into the layer's keys; -1 while the layer has placed nothing.
    int contentKey = -1;
    int appliedKey = -1;
};

MovieClip::MovieClip() : Container(DisplayKind::Clip) {}

// Frame 1 is entered, and its actions run, inside the constructor. No shared_ptr owns the clip
// yet, so the keep-alive in runActions() is null on this first run.
MovieClip::MovieClip(std::shared_ptr<const ClipSymbol> symbol, Library* library)
    : Container(DisplayKind::Clip), symbol_(std::move(symbol)), library_(library) {
    // layers_ runs parallel to the symbol's layers and has to be filled before enterFrame(), since
    // placeTimelineChildren() indexes both with the same number.
    if (symbol_) {
        setName(symbol_->name);
        for (std::size_t i = 0; i < symbol_->layers.size(); ++i) layers_.push_back(std::make_unique<LayerState>());
    }
    enterFrame(1, true);
}

// Defined here because the header only declares LayerState, and destroying the unique_ptrs needs
// the whole type.
MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const {
    // A code script on a later frame lengthens the timeline, so code alone can build one.
    int n = symbol_ ? std::max(1, symbol_->frames) : 1;
    // The map is ordered by frame, so its last key is the highest: 10 symbol frames and a script
    // on frame 15 give 15 frames.
    if (!scripts_.empty()) n = std::max(n, scripts_.rbegin()->first);
    return n;
}

std::string MovieClip::currentFrameLabel() const {
    if (!symbol_) return {};
    for (const auto& [label, f] : symbol_->labels)
        if (f == frame_) return label;
    return {};
}

// With labels on frames 1 and 10, frame 7 answers the label of frame 1. Of several labels on one
// frame the first met is kept, because the comparison is strict.
std::string MovieClip::currentLabel() const {
    if (!symbol_) return {};
    std::string best;
    int bestFrame = 0;
    for (const auto& [label, f] : symbol_->labels) {
        if (f <= frame_ && f > bestFrame) {
            best = label;
            bestFrame = f;
        }
    }
    return best;
}

std::optional<int> MovieClip::frameOfLabel(std::string_view label) const {
    if (!symbol_) return std::nullopt;
    auto it = symbol_->labels.find(std::string(label));
    if (it == symbol_->labels.end()) return std::nullopt;
    return it->second;
}

const std::string& MovieClip::symbolName() const { return symbol_ ? symbol_->name : emptyName(); }

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

// The playing flag is set before the frame is entered, so a stop action on the target frame has
// the last word. A frame out of range is clamped: with 10 frames, 0 means 1 and 99 means 10. Going
// to the frame already shown sets the flag but does not run its actions again.
void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != frame_) enterFrame(frame, true);
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != frame_) enterFrame(frame, true);
}

// An unknown label is logged and leaves both the frame and the playing flag as they were.
void MovieClip::gotoAndPlay(std::string_view label) {
    if (auto f = frameOfLabel(label)) {
        gotoAndPlay(*f);
    } else {
        logLine("[MovieClip] " + symbolName() + ": no label \"" + std::string(label) + "\"");
    }
}

void MovieClip::gotoAndStop(std::string_view label) {
    if (auto f = frameOfLabel(label)) {
        gotoAndStop(*f);
    } else {
        logLine("[MovieClip] " + symbolName() + ": no label \"" + std::string(label) + "\"");
    }
}

// Stays on the last frame instead of wrapping as advanceTimeline() does.
void MovieClip::nextFrame() {
    playing_ = false;
    if (frame_ < totalFrames()) enterFrame(frame_ + 1, true);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (frame_ > 1) enterFrame(frame_ - 1, true);
}

void MovieClip::stopAll() {
    stop();
    // Loops over a copy of the child list, which also holds the children for the length of the
    // loop. The kind test is what makes the cast valid.
    for (const auto& c : std::vector<DisplayPtr>(children()))
        if (c->kind() == DisplayKind::Clip) static_cast<MovieClip&>(*c).stopAll();
}

void MovieClip::playAll() {
    play();
    for (const auto& c : std::vector<DisplayPtr>(children()))
        if (c->kind() == DisplayKind::Clip) static_cast<MovieClip&>(*c).playAll();
}

// A script put on the frame now shown does not run at once; it waits until that frame is next
// entered.
void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (frame < 1) return;
    if (fn) {
        scripts_[frame] = std::move(fn);
    } else {
        scripts_.erase(frame);
    }
}

// A clip of one frame returns early, so its actions are not run again on each stage frame. With 5
// frames, 4 leads to 5 and 5 to 1.
void MovieClip::advanceTimeline() {
    const int total = totalFrames();
    if (!playing_ || total <= 1) return;
    enterFrame(frame_ == total ? 1 : frame_ + 1, true);
}

void MovieClip::enterFrame(int frame, bool actions) {
    frame_ = frame;
    // Counted rather than comparing frame numbers, because a jump away and back ends on the same
    // frame and would go unnoticed.
    ++entries_;
    placeTimelineChildren();  // the children it moves or swaps mark their own damage
    if (actions) runActions();
}

void MovieClip::runActions() {
    // A go-to inside an action nests another run of this method. 32 runs may be nested; the next
    // one is logged and returns, with its frame's children already placed.
    if (actionDepth_ >= kMaxActionDepth) {
        logLine("[MovieClip] " + symbolName() + ": frame actions jump in a loop at frame " + std::to_string(frame_));
        return;
    }
    // An action may take this clip off the tree and drop its last owner.
    auto keep = weak_from_this().lock();
    ++actionDepth_;
    // Copied first, since a jump changes both members while this run is still going on.
    const int frame = frame_;
    const std::uint64_t entry = entries_;
    if (symbol_) {
        if (auto it = symbol_->actions.find(frame); it != symbol_->actions.end()) {
            for (const FrameAction& a : it->second) {
                switch (a.kind) {
                    case FrameAction::Kind::Stop:
                        stop();
                        break;
                    case FrameAction::Kind::Play:
                        play();
                        break;
                    case FrameAction::Kind::Hide:
                        setVisible(false);
                        break;
                    case FrameAction::Kind::Show:
                        setVisible(true);
                        break;
                    case FrameAction::Kind::MoveTo:
                        setPosition(a.x, a.y);
                        break;
                    // Leaving the tree enters no frame, so the actions after this one and the
                    // frame's script still run.
                    case FrameAction::Kind::RemoveSelf:
                        removeFromParent();
                        break;
                    case FrameAction::Kind::GotoAndPlay:
                        gotoAndPlay(a.frame);
                        break;
                    case FrameAction::Kind::GotoAndStop:
                        gotoAndStop(a.frame);
                        break;
                }
                // The switch has ended here, so this break leaves the loop over the actions. A
                // go-to to the frame already shown enters nothing and lets the loop go on.
                if (entries_ != entry) break;  // a jump ends this frame's actions
            }
        }
    }
    // After a jump the script of the frame left behind is skipped; the new frame's actions and
    // script have already had their turn inside the jump.
    if (entries_ == entry) {
        if (auto it = scripts_.find(frame); it != scripts_.end()) {
            auto fn = it->second;  // the script may replace itself
            fn();
        }
    }
    --actionDepth_;
}

// For each layer, finds the key in force (`active`) and the key that supplies the child
// (`content`), then removes, keeps or replaces the child and applies the properties. It works from
// the keys and LayerState alone, so jumps backwards take the same path as playing on.
void MovieClip::placeTimelineChildren() {
    if (!symbol_) return;
    for (std::size_t li = 0; li < symbol_->layers.size(); ++li) {
        const Layer& layer = symbol_->layers[li];
        LayerState& st = *layers_[li];
        const auto& keys = layer.keys;

        // The key in force: the last at or before this frame.
        int active = -1;
        // Needs the keys in ascending order of frame, since it stops at the first key past the
        // current one. Before the first key `active` stays -1.
        for (int i = 0; i < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(i)].frame <= frame_; ++i)
            active = i;
        // Walks back over keys that only move the child. With a picture at frame 1, a new x at 5
        // and an empty key at 9, frame 7 has `active` 1 and `content` 0, and frame 9 has 2 for
        // both.
        int content = active;
        while (content >= 0 && !hasContent(keys[static_cast<std::size_t>(content)]) &&
               !keys[static_cast<std::size_t>(content)].empty)
            --content;

        // A child that code took off stays off until the layer's next child.
        const bool mine = st.child && st.child->parent() == this;
        if (content < 0 || keys[static_cast<std::size_t>(content)].empty) {
            if (mine) removeChild(st.child.get());
            // Forgetting the key lets the same key make a new child when the timeline returns to
            // it.
            st = LayerState{};
            continue;
        }
        if (content == st.contentKey && !mine) continue;
        if (content != st.contentKey) {
            // Removed only while it is still on this clip; code may have given it to another
            // parent.
            if (mine) removeChild(st.child.get());
            st = LayerState{};
            st.child = makeChild(keys[static_cast<std::size_t>(content)]);
            // Recorded before the null test, so a key that gave no child is not tried again on
            // later frames.
            st.contentKey = content;
            if (!st.child) continue;
            st.child->setName(layer.name);
            // Above the children of the layers below, under those of the layers above.
            int index = 0;
            // Takes the place just past the highest child of the lower layers that is still on
            // this clip: children at 0 and 2 give 3, whatever code has added between them.
            for (std::size_t lower = 0; lower < li; ++lower)
                if (const auto& c = layers_[lower]->child; c && c->parent() == this)
                    index = std::max(index, childIndex(c.get()) + 1);
            addChildAt(st.child, index);
            const KeyFrame& ck = keys[static_cast<std::size_t>(content)];
            // Done after the child is added, so the actions of the frame it goes to run with the
            // clip already on its parent.
            if (ck.gotoFrame && st.child->kind() == DisplayKind::Clip)
                static_cast<MovieClip&>(*st.child).gotoAndStop(*ck.gotoFrame);
        }

        const KeyFrame& ak = keys[static_cast<std::size_t>(active)];
        // A tween needs a following key that only changes properties. When the next key brings
        // another child or empties the layer there is nothing to move towards, and the child holds
        // still.
        const bool tweening = ak.tween && active + 1 < static_cast<int>(keys.size()) &&
                              !hasContent(keys[static_cast<std::size_t>(active) + 1]) &&
                              !keys[static_cast<std::size_t>(active) + 1].empty;
        // Between keys the child is left alone, so a position set by code lasts until the next
        // key. During a tween it is overwritten on each frame entered.
        if (active == st.appliedKey && !tweening) continue;
        Props props;
        // Folded from the defaults through the content key up to the active one, not from the
        // child's present state, so a frame looks the same however it was reached.
        for (int i = content; i <= active; ++i) props.take(keys[static_cast<std::size_t>(i)]);
        if (tweening) {
            const KeyFrame& next = keys[static_cast<std::size_t>(active) + 1];
            Props end = props;
            end.take(next);
            // The next key lies past the current frame, so the divisor is at least 1 and t stays
            // below 1. Keys at 10 and 20 give 0.5 on frame 15, which puts an x going from 0 to 100
            // at 50.
            const double t = static_cast<double>(frame_ - ak.frame) / static_cast<double>(next.frame - ak.frame);
            props = props.towards(end, t);
        }
        props.applyTo(*st.child);
        st.appliedKey = active;
    }
}

// The first content found in the order below wins. A picture or clip that cannot be had is logged
// and still yields an empty child, so the layer keeps an object with its name that later keys can
// move.
DisplayPtr MovieClip::makeChild(const KeyFrame& k) {
    if (k.picture) {
        BitmapDataPtr pic = library_ ? library_->picture(*k.picture) : nullptr;
        if (!pic) logLine("[MovieClip] " + symbolName() + ": no picture \"" + *k.picture + "\"");
        return std::make_shared<Bitmap>(std::move(pic));
    }
    if (k.clip) {
        ClipPtr c = library_ ? library_->createClip(*k.clip) : nullptr;
        if (!c) {
            logLine("[MovieClip] " + symbolName() + ": no clip \"" + *k.clip + "\"");
            return std::make_shared<MovieClip>();
        }
        return c;
    }
    if (k.text) {
        const TextSpec& s = *k.text;
        auto t = std::make_shared<TextField>();
        TextFormat f;
        f.font = s.font;
        f.size = s.size;
        f.color = s.color;
        f.align = alignOf(s.align);
        f.leading = s.leading;
        t->setDefaultFormat(f);
        t->setFieldSize(s.width, s.height);
        t->setMultiline(s.multiline);
        t->setWordWrap(s.wordWrap);
        t->setEditable(s.input);
        if (!s.html.empty()) t->setHtmlText(s.html);
        return t;
    }
    if (k.rect) {
        auto sh = std::make_shared<Shape>();
        sh->fillRect(k.rect->first, k.rect->second);
        return sh;
    }
    // The caller passes only keys with content, so what is left here is a `group` key: an empty
    // container.
    return std::make_shared<Container>();
}

}  // namespace rt
