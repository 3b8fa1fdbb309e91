#pragma once
// The field of an episode (section 2): the walkable town of the past. The scene creates
// the episode's script by its tag, drives it once a frame and owns everything around
// the map: the talk window and its dialogue player, the touch control and event button,
// the three item slots, the header and footer, the warps and popups, the fade covers
// and the warp cut-in. It opens on a black fade and the opening talk, runs a machine of
// small integer states, plays the clear flow when a talk carries the clear command,
// plays the closing scene, marks the episode cleared and hands over to the story scene.
//
// A frame takes the input codes, runs the popups' and the chrome's frames, then the
// state step; the fades, the cut-in and the early exits of walking end the frame there,
// so header and footer requests of that frame are lost. The deferred save runs at the
// end of every frame, whatever the state.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/FieldScript.h"
#include "mc/game/FieldEnv.h"
#include "mc/game/FieldSteps.h"
#include "system/BaseScene.h"

class DialoguePlayer;
class TouchControl;
class ItemSlots;
class HeaderMC;
class FooterMC;
class FieldPopups;

// The scene switcher and the ads, as the field uses them.
class FieldServices {
public:
    virtual ~FieldServices() = default;
    virtual void toScene(SceneClass target) = 0;
    virtual void showInterNow(const std::string& eventName) = 0;
    virtual void closeAllAdsAndJisha() = 0;
    virtual void showFooter() = 0;
    [[nodiscard]] virtual bool isReadyRewardedAd() = 0;
    virtual void playRewardedAd(const std::string& placement, std::function<void(const std::string&)> done) = 0;
    [[nodiscard]] virtual int getLastInterVideoSec() = 0;
    [[nodiscard]] virtual bool isVideoAdSkipMode() = 0;
};

class OperateScene : public BaseScene, public FieldSteps {
public:
    using ScriptMaker = std::function<std::unique_ptr<FieldScript>(const std::string& tag, FieldScript::HintCallback,
                                                                   FieldScript::PhotoHintCallback)>;
    struct Deps {
        FieldEnv env;
        std::shared_ptr<FieldServices> services;
        std::shared_ptr<FieldPopups> popups;
        ScriptMaker makeScript;
        int displayHeight = 1120;
    };
    static constexpr int BUTTON_KAIWA = 1, BUTTON_POP_CLOSE = 2, BUTTON_EVENT = 3;
    static constexpr int INI_PLAYER_X = 84, INI_PLAYER_Y = 83;
    inline static const std::string SEPARATOR = "------------------------------";

    // On the application's managers.
    OperateScene();
    explicit OperateScene(Deps deps);
    ~OperateScene() override;

    void play_loop() override;
    void _remove() override;
    void _taiki() override;

    // --- what tests and tools read
    [[nodiscard]] int getStageStat() const { return stageStat; }
    [[nodiscard]] int getOldStageStat() const { return oldStageStat; }
    [[nodiscard]] int getClearFlg() const;
    [[nodiscard]] FieldScript* script() const { return gameMC.get(); }
    [[nodiscard]] DialoguePlayer* dialogue() const { return dialogue_.get(); }
    [[nodiscard]] TouchControl* touch() const { return touch_.get(); }
    [[nodiscard]] ItemSlots* items() const { return items_.get(); }
    [[nodiscard]] HeaderMC* header() const { return header_.get(); }
    [[nodiscard]] FooterMC* footer() const { return footer_.get(); }
    [[nodiscard]] const rt::ClipPtr& layout() const { return layout_; }
    [[nodiscard]] int getPopFooterStat() const { return popFooterStat; }
    [[nodiscard]] int getLocalActiveAreaNo() const { return localActiveAreaNo; }

protected:
    void build() override;
    void frame(int buttonCode) override;
    void release() override;

private:
    // --- start (OperateScene.cpp)
    bool readEpisode();
    void bindLayout();
    void registerInput();
    void changeStageStat(int st);

    // --- one frame
    bool stateStep(int touchFlg, int touchSelectFlg);  // true: the frame ends here
    bool walkingFrame(int touchFlg);
    void chromeRequests();
    void popupLoops();
    void buttonCode(int code);
    void dashRequest();

    // --- talks (OperateSceneTalk.cpp)
    void makeDialogue();
    void talkEnded();
    void scenarioEnded();

    // --- the fades and the clear (OperateSceneClear.cpp)
    bool fadeStep();
    void fadeStart();
    void showCover(const rt::ClipPtr& cover, double alpha);
    void clearArrangement();
    void afterClear();
    void handOver();

    // --- warps and popups (OperateScenePopups.cpp)
    void warpPopOpen(int row, const std::string& caller);
    void callBackWarpPopYes();
    bool checkWarpInterAdDisp();
    bool cutInStep();
    void openFooterPop(int kind);
    void callBackFooterPopClosed();
    void photoGetPopOpen();
    void callBackPhotoGetPopClosed();
    void tutorialPopOpen(int which);
    void callBackTutorialEnd(int which, int step);
    void adCallBack(int kind, const std::string& result);
    void showBackdrop(bool shown);

    Deps deps_;
    FieldEnv& env_ = deps_.env;

    // --- the episode
    int selectNo = 0;
    std::string stageTag;
    std::array<std::string, 11> stageCharName{};
    std::string stageGoalDate;
    int itemDataRowNo = 0;
    int stageSection2Trigger = 0;

    // --- state
    int stageStat = STEP_END;
    int oldStageStat = STEP_END;
    int delayCnt = 0;
    int fadeStep_ = 0;  // the cover's opacity in twentieths
    std::string playingTalk_;

    // --- warps
    int warpNo = 0;
    int iniPlayerX = INI_PLAYER_X, iniPlayerY = INI_PLAYER_Y;
    std::int64_t nazotokiStartTime = 0;
    int localActiveAreaNo = 1;
    int saHeight = 0;
    int popFooterStat = 0;

    // --- pieces
    rt::ClipPtr layout_;
    rt::ClipPtr _gameAreaMC, _itemHeaderMC, _kaiwaWindowMC, _eventBtn, _miniPadMC, _touchAreaMC, _swipeTutorialMC,
        _blackFadeMC, _whiteFadeMC, _cutInMC, _popHaikeiMC, _haikeiMC, _closeBtn, _bandLeftMC, _bandRightMC;
    rt::ClipPtr currentCover_;
    std::unique_ptr<FieldScript> gameMC;
    std::unique_ptr<HeaderMC> header_;
    std::unique_ptr<FooterMC> footer_;
    std::unique_ptr<DialoguePlayer> dialogue_;
    std::unique_ptr<TouchControl> touch_;
    std::unique_ptr<ItemSlots> items_;
    bool popupsAttached_ = false;
    // Map pins reported while the script builds its map, before the popups exist.
    struct IconPos {
        int kind, icon, cellX, cellY;
    };
    std::vector<IconPos> pendingIcons_;
    void placeIcon(int kind, int icon, int cellX, int cellY);
};
