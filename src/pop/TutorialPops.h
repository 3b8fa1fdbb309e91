#pragma once
// The field's teaching popups. All three run one page machine: open, wait for OK, turn
// the page or close, with a pointing finger where a page talks about the screen. They
// differ in their pages, fingers and how they end, which each member gives in the hooks.
#include <functional>

#include "pop/BasePop.h"

class TutorialBasePop : public BasePop {
public:
    enum { TUTORIAL_END = 0, TUTORIAL_OPEN = 1, TUTORIAL_TAIKI = 2, TUTORIAL_CHANGE = 3, TUTORIAL_CLOSE = 4 };

    void popOpen();
    void popClose();
    void nextDialog();
    void play_loop() override;
    void onClose() { buttonFlg = BUTTON_CLOSE; }
    void _remove() override;

    [[nodiscard]] int getTutorialStep() const { return tutorialStep; }
    [[nodiscard]] int getTutorialStat() const { return tutorialStat; }

protected:
    explicit TutorialBasePop(const std::string& symbol);
    // Hides, stops and moves a finger by the layout offset (dy).
    rt::ClipPtr bindFinger(const std::string& name, double dy);
    static void showFinger(const rt::ClipPtr& f, bool on);
    virtual void onOpenEnd() {}
    virtual void onChangeEnd() {}
    virtual void onOk() = 0;
    virtual void onCloseEnd() {}

    int tutorialStep = 0;
    int tutorialStat = TUTORIAL_END;
    rt::ClipPtr _dialogMC;
    rt::ContainerPtr _okBtn;
};

class TutorialPop : public TutorialBasePop {
public:
    TutorialPop();
    void setTutorialEndCallBackFunction(std::function<void(int)> fn) { callBackTutorialEnd = std::move(fn); }

private:
    void onOpenEnd() override;
    void onChangeEnd() override;
    void onOk() override;
    void onCloseEnd() override;
    std::function<void(int)> callBackTutorialEnd;
    rt::ClipPtr _fingerSpeedMC;  // at the walk switch, while page 2 tells of it
    rt::ClipPtr _fingerHintMC;   // at the hint button, while page 3 tells of it
};

class SubTutorialPop : public TutorialBasePop {
public:
    SubTutorialPop();
    void setTutorialEndCallBackFunction(std::function<void()> fn) { callBackTutorialEnd = std::move(fn); }

private:
    void onOpenEnd() override;
    void onOk() override;
    std::function<void()> callBackTutorialEnd;
    rt::ClipPtr _fingerSlideMC, _fingerTapMC;
};

class PhotoTutorialPop : public TutorialBasePop {
public:
    PhotoTutorialPop();
    void setTutorialEndCallBackFunction(std::function<void(int)> fn) { callBackTutorialEnd = std::move(fn); }

private:
    void onChangeEnd() override;
    void onOk() override;
    void onCloseEnd() override;
    std::function<void(int)> callBackTutorialEnd;
    rt::ClipPtr _fingerPhotoMC;
};
