#pragma once
// A container with a timeline. Frames count from 1. A clip made from a ClipSymbol
// (ClipData.h) places its timeline children on each frame and runs the symbol's frame
// actions; code may add children and frame scripts of its own. A go-to acts at once:
// the new frame's children are placed and its actions run inside the call. Playing
// clips on the stage advance one frame per stage frame, before frame callbacks run.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Display.h"

namespace rt {

struct ClipSymbol;
struct KeyFrame;
class Library;

class MovieClip : public Container {
public:
    // An empty clip of one frame.
    MovieClip();
    // A clip of the symbol's timeline; `library` makes its nested pictures and clips.
    MovieClip(std::shared_ptr<const ClipSymbol> symbol, Library* library);
    ~MovieClip() override;

    [[nodiscard]] int currentFrame() const { return frame_; }
    [[nodiscard]] int totalFrames() const;
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // The label of exactly the frame shown, or "".
    [[nodiscard]] std::string currentFrameLabel() const;
    // The label of the frame shown or the nearest before it, or "".
    [[nodiscard]] std::string currentLabel() const;
    [[nodiscard]] std::optional<int> frameOfLabel(std::string_view label) const;
    [[nodiscard]] const std::string& symbolName() const;

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(std::string_view label);
    void nextFrame();
    void prevFrame();
    // Stops or plays this clip and every clip below it.
    void stopAll();
    void playAll();

    // Runs `fn` each time the timeline enters `frame` (after the symbol's own actions).
    // Replaces an earlier script on that frame; an empty function removes it.
    void addFrameScript(int frame, std::function<void()> fn);

    // One stage frame: a playing clip moves on by one frame (wrapping to 1 after the last).
    // Called by the stage for every clip on it, children before parents.
    void advanceTimeline();

private:
    struct LayerState;
    void enterFrame(int frame, bool runActions);
    void placeTimelineChildren();
    [[nodiscard]] DisplayPtr makeChild(const KeyFrame& key);
    void runActions();

    std::shared_ptr<const ClipSymbol> symbol_;
    Library* library_ = nullptr;
    int frame_ = 1;
    bool playing_ = true;
    std::map<int, std::function<void()>> scripts_;
    std::vector<std::unique_ptr<LayerState>> layers_;
    int actionDepth_ = 0;
    std::uint64_t entries_ = 0;  // frames entered so far; a jump inside actions changes it
};

using ClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt
