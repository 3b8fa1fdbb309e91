#pragma once
// The step-by-step hint of the field. Locked, it offers the hint for a video; unlocked,
// it shows one step at a time: its number, its words with names and things marked, and
// the town map with lettered pins, the current step's pin enlarged. It opens without an
// animation and is closed through the field's backdrop.
#include <array>
#include <set>

#include "pop/BasePop.h"
#include "runtime/Text.h"

class HintPop : public BasePop {
public:
    static constexpr int BUTTON_RIGHT = 2;
    static constexpr int BUTTON_LEFT = 3;
    static constexpr int BUTTON_TO_HINT = 100;
    static constexpr int ICON_MAX = 6;
    inline static const std::string NAME_OPEN = "<font color='#1a77eb'>";
    inline static const std::string NAME_CLOSE = "</font>";
    inline static const std::string EMPHASIS = "#c82c20";

    HintPop();
    void ini(int stageNo);
    void changeHintVisible(bool unlocked);
    void setIconPos(int k, int cellX, int cellY);
    void popOpen();
    void play_loop() override;
    void _remove() override;

    // The step's words as shown: line breaks, names and emphasis marked up.
    [[nodiscard]] std::string markUp(std::string instruction) const;
    static int iconNoOfLetter(const std::string& letter);

    [[nodiscard]] int getFocusStepNo() const { return focusStepNo; }
    [[nodiscard]] int getFocusIconNo() const { return focusIconNo; }

    int seeTipsFlg = 0;

private:
    void showStep();
    [[nodiscard]] bool unlocked() const;

    int stageNo = 0, hintNo = 0, hintStepMax = 0, focusStepNo = 1, focusIconNo = 1;
    double perPosX = 1, perPosY = 1, offSetX = 0, offSetY = 0;
    std::set<int> placed;
    rt::DisplayPtr _mapPictureMC;
    rt::DisplayPtr _daishiMC;
    rt::ContainerPtr _dogaDialogMC, _focusIconMC;
    rt::ClipPtr _rightBtn, _leftBtn;
    std::array<rt::ContainerPtr, ICON_MAX> icons{};
    rt::TextFieldPtr _stepNumTxt, _commentTxt, _episodeTxt;
};
