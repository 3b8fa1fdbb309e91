#pragma once
// The close of an episode in the story scene. It has no opening of its own: a timed
// sequence, stepped by its owner once a frame, fades a backdrop over the shop, fades the
// episode's title in beside the clear seal, slides both into place, shows the rectangle
// ad and then offers the next episode, the episode select, the conversation log, the
// official account, sharing and the recommended apps.
//
// Tap handlers only store a code; the sequence acts on it once it waits for taps.
// Next and select end the popup for good: their taps are unregistered at once, so
// no second choice is taken while the scene changes.
#include <array>
#include <memory>
#include <string>

#include "lib/MyMove.h"
#include "runtime/MovieClip.h"
#include "runtime/Text.h"

class Main;
class LineAtPop;
class SharePop;

class ResultPop : public rt::MovieClip {
public:
    enum {
        STEP_END = 0,
        STEP_TAIKI = 1,
        STEP_FADE_DELAY = 2,
        STEP_FADE_IN = 3,
        STEP_CLEAR_MOVE = 4,
        STEP_OTHER_DISP_DELAY = 5,
        STEP_BUTTON_DISP_DELAY = 6,
        STEP_TITLE_FADE_BEFORE_DELAY = 100,
        STEP_TITLE_FADE = 101,
        STEP_TITLE_FADE_AFTER_DELAY = 102,
    };
    static constexpr int BUTTON_NEXT = 1, BUTTON_SELECT = 2, BUTTON_LOG_OPEN = 3, BUTTON_LINE = 4, BUTTON_SHARE = 5,
                         BUTTON_OSUSUME = 6;
    static constexpr double LOGO_START_X = -288, LOGO_START_Y = 119, TITLE_START_Y = 540;
    static constexpr double PARK_X = 2000;

    ResultPop();
    ~ResultPop() override;

    void setStartAnim(int stageNo, int section);
    void play_loop();
    void startAdRectan();
    void _remove();

    int logDispFlg = 0;
    int adDispFlg = 0;

    // --- what the owner and tests read
    [[nodiscard]] int getPopStep() const { return popStep; }
    [[nodiscard]] int getStatNo() const { return statNo; }
    [[nodiscard]] rt::ContainerPtr button(int code) const;
    [[nodiscard]] const std::shared_ptr<SharePop>& share() const { return sharePop; }
    [[nodiscard]] const std::shared_ptr<LineAtPop>& lineAt() const { return lineAtPop; }
    [[nodiscard]] rt::DisplayPtr part(std::string_view name) const;

private:
    void act(int code);
    void unregisterButtons();
    void showButtons();
    template <typename P>
    void stepDialog(const std::shared_ptr<P>& popup);

    Main* main = nullptr;
    int stageNo = 0, statNo = 0;
    std::string stageTag;
    int popStep = STEP_END;
    int delayCnt = 0;
    int buttonFlg = 0;
    double fps = 30;
    rt::Point clearLogoEndPos, titleEndPos;
    MyMove clearMove, titleMove;
    rt::DisplayPtr _haikeiMC, _clearLogoMC, _adWakuMC, _adMC;
    rt::ContainerPtr _titleMC, _stageNameMC;
    rt::TextFieldPtr _stageNoTxt;
    std::array<rt::ContainerPtr, 6> buttons{};  // by code - 1
    std::shared_ptr<LineAtPop> lineAtPop;
    std::shared_ptr<SharePop> sharePop;
};
