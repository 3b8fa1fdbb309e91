#pragma once
// The common life of every popup. A closed popup is parked off the stage, invisible and
// stopped; opening brings it to the origin and plays its timeline from "POP_OPEN";
// closing plays from "POP_CLOSE", whose last frame calls frameEnd, or parks at once.
// Every close ends in frameEnd, which parks the popup and then tells the owner, so the
// owner's callback may open it again.
//
// Tap handlers only store a code in buttonFlg; the owner calls play_loop once a frame
// and the popup acts on the code there. While the timeline plays, close requests are
// dropped, not queued.

#include <functional>
#include <memory>

#include "mc/McParts.h"
#include "pop/PopLabels.h"
#include "runtime/MovieClip.h"

class Main;

class BasePop : public rt::MovieClip {
public:
    static constexpr int BUTTON_CLOSE = 1;
    static constexpr double PARK_X = 2000;

    // A popup of the named clip symbol (an empty one-frame clip when the package has none).
    explicit BasePop(const std::string& symbolName);
    ~BasePop() override;

    void closeCommon();
    virtual void popFooterClose();
    void frameEnd();
    void setCallBackFunction(std::function<void()> callback) { callBackFunction = std::move(callback); }
    [[nodiscard]] int getIsStat() const { return stat; }
    virtual void play_loop() {}
    virtual void _remove();

protected:
    void openCommon();
    // Opens without an animation: the same steps as openCommon, no timeline run.
    void openStill();
    void addCloseButton(const rt::ContainerPtr& button, std::function<void()> handler, double scale);
    // Registers a pressable button that stores `code` in buttonFlg on release.
    void addCodeButton(const rt::ContainerPtr& button, int code, double scale = 0.9);
    // Runs `fn` when the timeline enters the numbered frame.
    void onFrame(int frame, std::function<void()> fn);
    // Runs `fn` when the timeline enters the labelled frame, one of the labels PopLabels.h
    // lists for this clip (the bake makes sure the clip has it); nothing on a clip without.
    void onLabel(std::string_view label, std::function<void()> fn);
    // Takes and clears the pending button code.
    int takeButton();
    // A named part at any depth, or null.
    template <typename T = rt::Container>
    std::shared_ptr<T> find(std::string_view name) const {
        return mc::find<T>(*this, name);
    }

    Main* main = nullptr;
    int stat = 0;
    int buttonFlg = 0;
    std::function<void()> callBackFunction;
    rt::ContainerPtr closeBtn;

private:
    void park();
};
