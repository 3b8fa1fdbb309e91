/*
 * Builds the shop scene for the selected episode and takes it down again; the states it then runs
 * through live in GameSceneFlow.cpp. build() reads the episode's data, binds and dresses the
 * clip's pieces, attaches popups, cut-in and talk, and only then makes the stage clip, because the
 * talk must exist to receive it. enterSection() picks the opening state, and frame() carries on
 * from there. Pointer handlers do little themselves: they leave a button code or a request flag
 * for frame() to act on. release() may follow a build that stopped early, so it tests what it
 * tears down.
 */
#include "GameScene.h"

#include "ButtonManager.h"
#include "Main.h"
#include "StoryPopupsMain.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "stage/StageClips.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

namespace {

// The named piece of the scene's clip, or an empty one in its place.
template <typename T = rt::MovieClip>
std::shared_ptr<T> piece(const rt::ClipPtr& scene, const char* name) {
    // A missing piece is replaced by a named blank, so the members bound through here can be used
    // without a null test even when the artwork lacks them.
    if (auto c = scene->child<T>(name)) return c;
    auto c = std::make_shared<T>();
    c->setName(name);
    scene->addChild(c);
    return c;
}

}  // namespace

GameScene::GameScene() : GameScene(nullptr) {}

// popups_ is set from here on, so build() and the states call it without a test.
GameScene::GameScene(std::unique_ptr<StoryPopups> popups) : popups_(std::move(popups)) {
    if (!popups_) popups_ = std::make_unique<StoryPopupsMain>();
}

// A return at the first test leaves built_ false, which keeps frame() idle and stops release()
// from clearing the button manager.
void GameScene::build() {
    if (main == nullptr || !main->_tables || !main->pro) return;
    // Waits are counted in frames and the fades divide by fps_, so it must be above zero. At 30, a
    // wait of 1.5 seconds is 45 frames.
    fps_ = main->fps > 0 ? main->fps : 30;
    selectNo = main->pro->getStageSelectNo();
    selectStatNo = main->pro->getStageSelectStat();
    Tables& t = *main->_tables;
    stageTag = t.getStageTag(selectNo);
    stagtStartDate = t.getStageStartDate(selectNo);
    stageGoalDate = t.getStageGoalDate(selectNo);
    stageAfterDate = t.getStageAfterDate(selectNo);
    tutorialDone_ = main->pro->getTutorialFlg();

    bindPieces();
    setUpChrome();
    popups_->attach(*this, [this] { callBackFooterPopClosed(); });
    popups_->initLogTxt(selectNo, selectStatNo);
    cutIn_ = std::make_unique<CutInMC>(_warpCutInMC);
    cutIn_->setDial(selectNo, stagtStartDate, stageGoalDate);
    _warpCutInMC->setVisible(false);
    setUpTalk();
    // Set before the stage is tried, so that release() also removes the button listeners of a
    // visit that finds no stage. In that case stageStat stays STEP_END, and frame() does not reach
    // the null stageMC.
    built_ = true;
    if (!createStage()) {
        // No clip for this episode: nothing more of the visit is built.
        if (main->sceneController) main->sceneController->toScene(SceneClass::TitleScene);
        return;
    }
    enterSection();
    if (tutorialDone_) {
        if (main->adManager) {
            main->adManager->setHouchiOn(true);
            main->adManager->setChudanFukkiOn(true);
        }
        popups_->showBanner();
    } else {
        popups_->hideMenu();
    }
    // Must follow enterSection(), which raises the flag in section 1 while the tutorial is not
    // done. Only the TUTORIAL episode may keep it, and afterPopStep() then gives the after story
    // without an ad.
    if (stageTag != "TUTORIAL") main->pro->isFirstAfter = false;
    raiseBands();
    stopAll();
}

void GameScene::bindPieces() {
    if (rt::hasRuntime()) sceneClip_ = rt::runtime().library().createClip("GameSceneMC");
    if (!sceneClip_) sceneClip_ = std::make_shared<rt::MovieClip>();
    sceneClip_->setName("_sceneMC");
    addChild(sceneClip_);
    _stageAreaMC = piece<rt::Container>(sceneClip_, "_stageAreaMC");
    _titleFadeMC = piece(sceneClip_, "_titleFadeMC");
    _titleMC = piece(sceneClip_, "_titleMC");
    _headerMC = piece(sceneClip_, "_headerMC");
    _footerMC = piece(sceneClip_, "_footerMC");
    _kaiwaWindowMC = piece(sceneClip_, "_kaiwaWindowMC");
    _warpCutInMC = piece(sceneClip_, "_warpCutInMC");
    _blackFadeMC = piece(sceneClip_, "_blackFadeMC");
    _whiteFadeMC = piece(sceneClip_, "_whiteFadeMC");
    _popHaikeiMC = piece(sceneClip_, "_popHaikeiMC");
    _bandLeftMC = piece(sceneClip_, "_bandLeftMC");
    _bandRightMC = piece(sceneClip_, "_bandRightMC");
}

// Text fields and buttons are looked up by name and skipped when absent, since piece() may have
// supplied a blank parent.
void GameScene::setUpChrome() {
    Tables& t = *main->_tables;
    const int stdY = t.getStdY();
    // Header and footer keep to the display's edges on a tall screen.
    _headerMC->setY(_headerMC->y() + stdY);
    // The two offsets are opposite: if getStdY() gives -40, the header moves up 40 and the footer
    // down 40.
    _footerMC->setY(_footerMC->y() - stdY);
    const std::string number = "Episode #" + MyUtil::formatZero(selectNo, 2);
    if (auto txt = _headerMC->child<rt::TextField>("_stageNoTxt")) txt->setText(number);
    if (auto txt = _headerMC->child<rt::TextField>("_stageNameTxt"))
        txt->setText("『 " + t.getStageName(selectNo) + " 』");
    _dateTxt = _footerMC->child<rt::TextField>("_dateTxt");
    _logBtn = _footerMC->child<rt::MovieClip>("_logBtn");
    // The press only raises a flag. frame() opens the log, and drops the request in the title,
    // cut-in, fade and waiting states.
    if (_logBtn && main->buttonManager)
        main->buttonManager->addEventListenerDownUp(
            _logBtn, [this](const rt::PointerEvent&) { logRequest_ = 1; }, 0.9);
    setFooterDate(stagtStartDate);

    _blackFadeMC->setVisible(false);
    _whiteFadeMC->setVisible(false);

    if (auto txt = _titleMC->child<rt::TextField>("_stageNoTxt")) txt->setText(number);
    if (auto name = _titleMC->child<rt::Container>("_stageNameMC")) {
        name->removeAllChildren();
        if (main->bitmapDataMaster) {
            if (auto bmp = main->bitmapDataMaster->getStageNameBmp(stageTag)) {
                auto b = std::make_shared<rt::Bitmap>(bmp);
                // Centres the plate on the clip's origin: one of 300 by 60 goes to (-150, -30).
                // The text below does the same with its 600 by 70 field.
                b->setPosition(-b->width() / 2, -b->height() / 2);
                name->addChild(b);
            }
        }
        // The children were cleared above, so zero means no plate was added, whether the bitmap or
        // the whole bitmap master is missing.
        if (name->numChildren() == 0) {
            // A package without this episode's name plate still shows its title.
            auto txt = std::make_shared<rt::TextField>();
            rt::TextFormat f;
            f.font = "Klee One";
            f.size = 44;
            f.color = rt::Color::rgb(0xfff8ec);
            f.align = rt::TextFormat::Align::Center;
            txt->setDefaultFormat(f);
            txt->setFieldSize(600, 70);
            txt->setText(t.getStageName(selectNo));
            txt->setPosition(-300, -35);
            name->addChild(txt);
        }
    }
    _titleMC->setAlpha(0);
    _titleMC->setMouseEnabled(false);
    _titleMC->setMouseChildren(false);

    _popHaikeiMC->setVisible(false);
    if (auto back = _popHaikeiMC->child<rt::MovieClip>("_haikeiMC"); back && main->myClickManager) {
        // Backdrop and close button store the same code, so frame() has a single path for closing
        // the log. Hiding the backdrop is left to callBackFooterPopClosed(), which attach() was
        // given.
        main->myClickManager->addEventListener(back, [this](const rt::PointerEvent&) {
            playSE("SE_BUTTON");
            storeButton(BUTTON_POP_CLOSE);
        });
    }
    if (auto close = _popHaikeiMC->child<rt::MovieClip>("_closeBtn"); close && main->buttonManager)
        main->buttonManager->addEventListenerDownUp(
            close, [this](const rt::PointerEvent&) { storeButton(BUTTON_POP_CLOSE); }, 0.9);
}

// The functions handed over capture this scene and reach main at each call, so talk_ must not
// outlive either; release() drops it.
void GameScene::setUpTalk() {
    StoryTalkEnv env;
    env.fps = fps_;
    env.tag = stageTag;
    env.rows = [this](const std::string& blockTag) { return main->_tables->getScenarioArr(selectNo, blockTag); };
    env.plateColour = [this](const std::string& speaker) {
        return main->_tables->getColorFukidashiByName(speaker, stageTag);
    };
    env.playSE = [this](const std::string& name) { playSE(name); };
    env.log = [this](const std::string& name, const std::string& text) { popups_->pushLogTxt(name, text, false); };
    talk_ = std::make_unique<StoryTalk>(_kaiwaWindowMC, std::move(env));
    if (main->myClickManager) {
        main->myClickManager->addEventListener(talk_->hitArea(), [this](const rt::PointerEvent&) {
            storeButton(BUTTON_KAIWA);
            // Stays off until frame() handles the tap and turns it on again, so quick repeated
            // taps do not pile up.
            talk_->hitArea()->setMouseEnabled(false);
        });
    }
}

// The tag names the clip: FIRE asks for stage.STAGE_FIRE. Without such a clip it returns false and
// leaves stageMC null.
bool GameScene::createStage() {
    _stageAreaMC->removeAllChildren();
    stageMC = createStageClip("stage.STAGE_" + stageTag, StageEnv::fromMain());
    if (!stageMC) return false;
    stageMC->setPosition(0, 0);
    _stageAreaMC->addChild(stageMC);
    stageMC->_start();
    talk_->setStage(stageMC);
    afterCharName1 = stageMC->getAfterCharName1();
    afterCharName2 = stageMC->getAfterCharName2();
    afterCharName3 = stageMC->getAfterCharName3();
    afterCharName4 = stageMC->getAfterCharName4();
    afterCharName5 = stageMC->getAfterCharName5();
    return true;
}

// A section number other than these three leaves stageStat at STEP_END, where frame() runs no
// state.
void GameScene::enterSection() {
    auto hideTitle = [this] {
        _titleMC->setVisible(false);
        _titleFadeMC->setVisible(false);
        _warpCutInMC->setVisible(false);
    };
    if (selectStatNo == Tables::SECTION_1) {
        delayCnt = 0;
        titleFadeFlg = 0;
        changeStat(STEP_TITLE);
        main->pro->isFirstAfter = !tutorialDone_;
    } else if (selectStatNo == Tables::SECTION_3) {
        hideTitle();
        setFooterDate(stagtStartDate);
        stageMC->changeStep("scenario_3");
        showFade();
        // STEP_SCENARIO_2 has no step of its own in frame(). It is set so that changeStat() files
        // it in oldStageStat, from which fadeStep() picks the length of the wait and section 3.
        stageStat = STEP_SCENARIO_2;
        delayCnt = 0;
        changeStat(STEP_FADE_DELAY);
    } else if (selectStatNo == Tables::SECTION_4) {
        hideTitle();
        setFooterDate(stageAfterDate);
        if (main->soundMaster) main->soundMaster->stopFadeBGM();
        popups_->closeBanner();
        stageMC->changeStep("scenario_4");
        stageMC->setAfterMeido();
        showFade();
        // The same device for section 4. Coming from the offer popup, oldStageStat holds
        // STEP_AFTER_POP as well, so both ways in share one branch of fadeStep().
        stageStat = STEP_AFTER_POP;
        delayCnt = 0;
        changeStat(STEP_FADE_DELAY);
    }
}

// The last child is drawn on top, so the bands are moved to the end once the other parts have been
// added.
void GameScene::raiseBands() {
    for (const auto& band : {_bandLeftMC, _bandRightMC})
        if (band && band->parent() != nullptr)
            band->parent()->setChildIndex(band.get(), band->parent()->numChildren() - 1);
}

void GameScene::release() {
    // Only what the start built is torn down: a start cut short leaves the rest empty.
    if (main != nullptr) {
        if (main->myClickManager) main->myClickManager->removeEventListenerAll(this);
        // This call names no owner, so it is made only when the scene got as far as adding its own
        // listeners.
        if (main->buttonManager && built_) main->buttonManager->removeEventListenerAll();
    }
    if (talk_) talk_->_remove();
    if (cutIn_) cutIn_->_remove();
    if (stageMC) {
        // Detached before sceneClip_ goes to the disposer, so the stage clip is ended by its own
        // _remove().
        stageMC->removeFromParent();
        stageMC->_remove();
    }
    if (popups_) popups_->_remove();
    if (sceneClip_ && main != nullptr && main->mcInBmpDisposer) main->mcInBmpDisposer->deleteDisplayObject(sceneClip_);
    talk_.reset();
    cutIn_.reset();
    // A null stageMC also tells afterVideoResult() that the scene has been torn down.
    stageMC.reset();
    sceneClip_.reset();
    removeAllChildren();
}

void GameScene::playSE(const std::string& name) {
    if (main != nullptr && main->soundMaster) main->soundMaster->playSE(name);
}

void GameScene::stopSE(const std::string& name) {
    if (main != nullptr && main->soundMaster) main->soundMaster->stopSE(name);
}

// Expects at least eight characters: YYYYMMDD becomes YYYY.MM.DD and anything further is ignored.
// A shorter string leaves the old text standing.
void GameScene::setFooterDate(const std::string& date) {
    if (!_dateTxt || date.size() < 8) return;
    _dateTxt->setText(date.substr(0, 4) + "." + date.substr(4, 2) + "." + date.substr(6, 2));
}

// Resets position as well as alpha, because fadeStep() leaves the cover parked at x 2000.
void GameScene::showFade() {
    _blackFadeMC->setAlpha(1);
    _blackFadeMC->setPosition(0, 0);
    _blackFadeMC->setVisible(true);
}
