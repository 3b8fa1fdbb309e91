#pragma once
// The story scene of an episode: the shop. It plays the three shop sections of the
// selected episode over the episode's stage clip: section 1, where the client comes in and
// the keeper sends them back (title card, opening story, date-dial cut-in, then the
// field); section 3, the ending after the field, with the after-story offer; and section 4,
// the after story. Every visit that ends section 3 or 4 ends in the result.
//
// One state machine runs it, a state a frame. The deferred save runs at the end of every
// frame in every state, and teardown skips whatever a short start did not build.

#include <memory>
#include <string>

#include "mc/game/CutInMC.h"
#include "mc/game/StoryPopups.h"
#include "mc/game/StoryTalk.h"
#include "runtime/Text.h"
#include "stage/STAGE_BASE.h"
#include "system/BaseScene.h"

class GameScene : public BaseScene {
public:
    static constexpr int STEP_END = 0, STEP_TITLE = 1, STEP_SCENARIO_1 = 2, STEP_SCENARIO_2 = 3, STEP_SCENARIO_3 = 4,
                         STEP_SCENARIO_4 = 5, STEP_RESULT = 6, STEP_WARP_CUTIN = 9, STEP_AFTER_POP = 201,
                         STEP_DELAY = 500, STEP_FADE_DELAY = 1002, STEP_FADE_OUT = 1003;
    static constexpr int BUTTON_KAIWA = 1, BUTTON_POP_CLOSE = 2;
    static constexpr int POP_FOTTER_NONE = 0, POP_FOTTER_LOG = 2;

    GameScene();
    // The popups and ads the scene drives; the game's own when none is given.
    explicit GameScene(std::unique_ptr<StoryPopups> popups);

    void callBackFooterPopClosed();
    void cutInLoop();
    void reelStart();

    // --- what tests and tools may read
    [[nodiscard]] int getStageStat() const { return stageStat; }
    [[nodiscard]] const std::shared_ptr<STAGE_BASE>& stage() const { return stageMC; }
    [[nodiscard]] StoryTalk* talk() const { return talk_.get(); }
    [[nodiscard]] CutInMC* cutIn() const { return cutIn_.get(); }
    [[nodiscard]] StoryPopups* popups() const { return popups_.get(); }

protected:
    void build() override;
    void frame(int buttonCode) override;
    void release() override;

private:
    // --- building (GameScene.cpp)
    void bindPieces();
    void setUpChrome();
    void setUpTalk();
    bool createStage();
    void enterSection();
    void raiseBands();

    // --- the states (GameSceneFlow.cpp)
    void changeStat(int stat);
    void titleStep();
    void scenarioStep();
    void endOfBlock();
    void startCutIn();
    void warpStep();
    void fadeStep();
    void delayStep();
    void afterPopStep();
    void afterVideoResult(const std::string& result);
    void resultStep();
    void enterAfterStory();
    void showFade();
    void playSE(const std::string& name);
    void stopSE(const std::string& name);
    void setFooterDate(const std::string& date);

    std::unique_ptr<StoryPopups> popups_;
    rt::ClipPtr sceneClip_;
    rt::ContainerPtr _stageAreaMC;
    rt::ContainerPtr _titleMC, _titleFadeMC, _blackFadeMC, _whiteFadeMC;
    rt::ContainerPtr _headerMC, _footerMC, _popHaikeiMC, _bandLeftMC, _bandRightMC;
    rt::ClipPtr _kaiwaWindowMC, _warpCutInMC, _logBtn;
    rt::TextFieldPtr _dateTxt;
    std::shared_ptr<STAGE_BASE> stageMC;
    std::unique_ptr<StoryTalk> talk_;
    std::unique_ptr<CutInMC> cutIn_;

    int selectNo = 1;
    int selectStatNo = 1;
    std::string stageTag;
    std::string stagtStartDate, stageGoalDate, stageAfterDate;
    std::string afterCharName1, afterCharName2, afterCharName3, afterCharName4, afterCharName5;
    int stageStat = STEP_END, oldStageStat = STEP_END;
    int delayCnt = 0, titleFadeFlg = 0, warpFlg = 0;
    int popDispStat = POP_FOTTER_NONE;
    int logRequest_ = 0;
    int fps_ = 30;
    bool tutorialDone_ = false;
    bool built_ = false;
};
