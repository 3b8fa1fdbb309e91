#pragma once
// The fade cover that hides every scene change and every on-demand interstitial. The
// switcher closes it (frames 2 to 10), holds it closed on frame 11 while it works, and
// opens it (11 to 18); at 18 the clip leaves the display list and the stored callback
// runs once. Only these frame numbers are relied on; the artwork is the clip's own.

#include <functional>
#include <memory>

#include "runtime/Handle.h"
#include "runtime/MovieClip.h"

class BaseLoading : public rt::MovieClip {
public:
    static constexpr int FRAME_PARKED = 1;
    static constexpr int FRAME_CLOSING = 2;
    static constexpr int FRAME_CLOSED = 10;
    static constexpr int FRAME_HELD = 11;
    static constexpr int FRAME_GONE = 18;

    BaseLoading(std::shared_ptr<const rt::ClipSymbol> symbol, rt::Library* library);

    void setup(const std::shared_ptr<rt::MovieClip>& innerMc);

    [[nodiscard]] bool isShown() const { return parent() != nullptr; }

    void startFadeOut();
    [[nodiscard]] bool isFadingOut() const { return currentFrame() < FRAME_CLOSED; }
    [[nodiscard]] bool isFinishedFadeOut() const { return currentFrame() == FRAME_CLOSED; }
    void keepFadeOut() { gotoAndStop(FRAME_HELD); }
    void startFadeIn(std::function<void()> callback = nullptr);
    [[nodiscard]] bool isFinishedFadeIn() const { return currentFrame() == FRAME_GONE; }

    void changeToLoading();
    void changeToPreInter();
    void changeToShowInterNow();
    // The inner page shown (1 or 2), 0 without an inner clip.
    [[nodiscard]] int page() const;

protected:
    virtual void _startFadeOut();
    virtual void _startFadeIn(std::function<void()> callback);

private:
    void frameCheck();

    std::weak_ptr<rt::MovieClip> inner_;
    std::function<void()> fadeInCallback_;
    rt::Handle frameCheck_;
};
