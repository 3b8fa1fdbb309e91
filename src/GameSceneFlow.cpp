// The story scene's states, one step a frame.
#include <cmath>

#include "GameScene.h"
#include "Main.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/SceneController.h"

// oldStageStat is more than a record: fadeStep() and delayStep() branch on it. A state that still
// needs to know where it came from must therefore not call this midway.
void GameScene::changeStat(int stat) {
    oldStageStat = stageStat;
    stageStat = stat;
}

void GameScene::frame(int buttonCode) {
    if (!built_) return;
    popups_->play_loop();
    // Taken and cleared before the switch, so a press during a waiting state is forgotten instead
    // of opening the log later.
    const int logRequest = std::exchange(logRequest_, 0);

    // The waiting and animating states end the frame here: their input is dropped.
    switch (stageStat) {
        case STEP_TITLE:
            titleStep();
            return;
        case STEP_WARP_CUTIN:
            warpStep();
            return;
        case STEP_AFTER_POP:
            afterPopStep();
            return;
        case STEP_DELAY:
            delayStep();
            return;
        case STEP_FADE_DELAY:
        case STEP_FADE_OUT:
            fadeStep();
            return;
        case STEP_SCENARIO_1:
        case STEP_SCENARIO_3:
        case STEP_SCENARIO_4:
            scenarioStep();
            break;
        case STEP_RESULT:
            resultStep();
            break;
        // STEP_END lands here: after the hand-over to the field, or without a stage, only the
        // popups' loop above keeps running.
        default:
            return;
    }

    if (logRequest != 0) {
        popDispStat = POP_FOTTER_LOG;
        popups_->openLog();
        _popHaikeiMC->setVisible(true);
    }
    const bool talking = stageStat == STEP_SCENARIO_1 || stageStat == STEP_SCENARIO_3 || stageStat == STEP_SCENARIO_4;
    if (buttonCode == BUTTON_KAIWA && talking) {
        // The hit area switched itself off on the tap and is turned on again even if the tap has
        // no effect. While the stage's animation order flag is not 0, advance() is not called and
        // the line stays; otherwise a false from advance() means the block has no more to show.
        talk_->hitArea()->setMouseEnabled(true);
        if (stageMC->getCharAnimOrderFlg() == 0 && !talk_->advance()) endOfBlock();
    } else if (buttonCode == BUTTON_POP_CLOSE && popDispStat == POP_FOTTER_LOG) {
        popups_->closeLog();
        // Only the result state brings the rectangle ad back, as resultStep() closes it before
        // opening the log.
        if (stageStat == STEP_RESULT) popups_->startAdRectan();
    }
}

void GameScene::callBackFooterPopClosed() {
    popDispStat = POP_FOTTER_NONE;
    if (_popHaikeiMC) _popHaikeiMC->setVisible(false);
}

// Four phases follow one another, each starting with delayCnt at 0. At 30 fps they are 45 frames
// of waiting, 30 of fading in, 60 of holding and 30 of fading out: 165 frames, or 5.5 seconds,
// before the talk starts.
void GameScene::titleStep() {
    switch (titleFadeFlg) {
        case 0:
            if (++delayCnt >= static_cast<int>(fps_ * 1.5)) {
                delayCnt = 0;
                playSE("SE_CLOCK");
                titleFadeFlg = 1;
            }
            break;
        case 1:
            ++delayCnt;
            _titleMC->setAlpha(std::min(1.0, delayCnt / static_cast<double>(fps_)));
            if (delayCnt >= fps_) {
                _titleMC->setAlpha(1);
                delayCnt = 0;
                titleFadeFlg = 2;
            }
            break;
        case 2:
            if (++delayCnt >= fps_ * 2) {
                delayCnt = 0;
                titleFadeFlg = 3;
                if (stageTag != "FINAL" && main->soundMaster) main->soundMaster->playFadeBGM("BGM_MAIN", 1000);
            }
            break;
        default:
            // The card is gone in 12 frames, its backdrop in fps frames.
            ++delayCnt;
            // The clamp matters once the card has run out: at 30 fps, frame 12 has the card at 0
            // and the backdrop still at 0.6, and the card's value would go negative from there.
            _titleMC->setAlpha(std::max(0.0, 1.0 - delayCnt / 12.0));
            _titleFadeMC->setAlpha(std::max(0.0, 1.0 - delayCnt / static_cast<double>(fps_)));
            if (delayCnt >= fps_) {
                _titleMC->setVisible(false);
                _titleFadeMC->setVisible(false);
                _titleMC->setAlpha(1);
                _titleFadeMC->setAlpha(1);
                delayCnt = 0;
                changeStat(STEP_SCENARIO_1);
                talk_->setScenario(1);
                if (stageTag != "FINAL") playSE("SE_DOOR_OPEN");
                if (tutorialDone_) popups_->showBanner();
            }
            break;
    }
}

void GameScene::scenarioStep() {
    stageMC->play_loop();
    talk_->play_loop();
}

// Runs when a tap finds the talk block finished. The dashes mark the end of the block in the log.
// changeStat() leaves the finished scenario in oldStageStat, which is how delayStep() knows which
// exit to play.
void GameScene::endOfBlock() {
    talk_->park();
    popups_->pushLogTxt("none", std::string(30, '-'), true);
    if (stageStat == STEP_SCENARIO_1) {
        startCutIn();
    } else if (stageStat == STEP_SCENARIO_3) {
        if (stageTag != "TUTORIAL" && stageTag != "HIMITSU" && stageTag != "FIRE" && stageTag != "FINAL")
            playSE("SE_DOOR_CLOSE");
        delayCnt = 0;
        changeStat(STEP_DELAY);
    } else if (stageStat == STEP_SCENARIO_4) {
        delayCnt = 0;
        changeStat(STEP_DELAY);
    }
}

// The clip is made visible at alpha 0, so the first phase of warpStep() passes unseen and the
// second can fade it in.
void GameScene::startCutIn() {
    delayCnt = 0;
    warpFlg = 0;
    changeStat(STEP_WARP_CUTIN);
    _warpCutInMC->setAlpha(0);
    _warpCutInMC->setPosition(0, 0);
    _warpCutInMC->setVisible(true);
    stopSE("SE_CLOCK");
}

void GameScene::cutInLoop() { cutIn_->play_loop(); }
void GameScene::reelStart() { cutIn_->reelStart(); }

// At 30 fps: 30 frames of waiting, 30 of fading in, 15 of holding, then the dial for as long as
// the cut-in needs, then 45 more before the field is asked for.
void GameScene::warpStep() {
    switch (warpFlg) {
        case 0:
            if (++delayCnt >= fps_) {
                delayCnt = 0;
                playSE("SE_KAIHO");
                warpFlg = 1;
            }
            break;
        case 1:
            ++delayCnt;
            _warpCutInMC->setAlpha(std::min(1.0, delayCnt / static_cast<double>(fps_)));
            if (delayCnt >= fps_) {
                _warpCutInMC->setAlpha(1);
                delayCnt = 0;
                warpFlg = 2;
            }
            break;
        case 2:
            if (++delayCnt >= static_cast<int>(fps_ * 0.5)) {
                delayCnt = 0;
                reelStart();
                playSE("SE_DIAL");
                warpFlg = 3;
            }
            break;
        case 3:
            cutInLoop();
            if (cutIn_->getAnimEndFlg() > 0) {
                playSE("SE_KACHA");
                warpFlg = 4;
            }
            break;
        default:
            // The dial phase does not touch delayCnt, which was zeroed before it began, so this
            // wait runs its full length however long the dial turned.
            if (++delayCnt >= static_cast<int>(fps_ * 1.5)) {
                playSE("SE_DOOR_CLOSE");
                // Leaves this state at once, so that the next frame cannot request the field a
                // second time.
                changeStat(STEP_END);
                if (main->sceneController) main->sceneController->toScene(SceneClass::OperateScene);
                main->pro->changeStageStep(selectNo, Tables::STEP_NAZOTOKI);
            }
            break;
    }
}

// Holds the screen black, then uncovers it. oldStageStat carries the destination through both
// halves: STEP_SCENARIO_2 leads to section 3, STEP_AFTER_POP to section 4. The tests are strict,
// so at 30 fps the holds end on frames 46 and 61.
void GameScene::fadeStep() {
    if (stageStat == STEP_FADE_DELAY) {
        ++delayCnt;
        if (oldStageStat == STEP_SCENARIO_2 && delayCnt > static_cast<int>(std::floor(fps_ * 1.5))) {
            playSE("SE_CLOCK");
            // Written directly, not through changeStat(). That would put STEP_FADE_DELAY into
            // oldStageStat, and the choice at the end of the fade would then come out as section 4
            // for section 3 too.
            stageStat = STEP_FADE_OUT;
            delayCnt = 0;
        } else if (oldStageStat == STEP_AFTER_POP && delayCnt > fps_ * 2) {
            if (main->soundMaster) main->soundMaster->playBGM(main->_tables->getStageAfterBGM(selectNo));
            stageStat = STEP_FADE_OUT;
            delayCnt = 0;
        }
        return;
    }
    // Twenty frames from black, 0.05 a frame.
    ++delayCnt;
    _blackFadeMC->setAlpha(std::max(0.0, 1.0 - delayCnt * 0.05));
    if (delayCnt < 20) return;
    _blackFadeMC->setVisible(false);
    _blackFadeMC->setX(2000);
    _blackFadeMC->setAlpha(1);
    delayCnt = 0;
    // Must be worked out before changeStat(), which overwrites oldStageStat.
    const int section = oldStageStat == STEP_SCENARIO_2 ? Tables::SECTION_3 : Tables::SECTION_4;
    changeStat(section == Tables::SECTION_3 ? STEP_SCENARIO_3 : STEP_SCENARIO_4);
    talk_->setScenario(section);
}

// The stage's exit is stepped each frame. Section 3 ends by the counter, on frame 46 at 30 fps;
// section 4 has no time limit here and ends when the stage raises its sepia flag.
void GameScene::delayStep() {
    ++delayCnt;
    if (oldStageStat == STEP_SCENARIO_3) {
        stageMC->section3_Exit();
        if (delayCnt > static_cast<int>(std::floor(fps_ * 1.5))) {
            changeStat(STEP_AFTER_POP);
            popups_->openAfter();
            stopSE("SE_CLOCK");
        }
    } else {
        stageMC->section4_Exit();
        if (stageMC->getSepiaFlg() > 0) {
            popups_->setStartAnim(selectNo, Tables::SECTION_4);
            changeStat(STEP_RESULT);
        }
    }
}

// Accepting the offer leads one of three ways: straight to the story while isFirstAfter is set, to
// the no-ad notice when no ad is ready, or to the rewarded ad. Declining goes to the result as
// section 3.
void GameScene::afterPopStep() {
    popups_->afterLoop();
    if (popups_->takeKininaru()) {
        // The flag is spent here, so the free pass works once, and it reuses the path of a
        // finished ad.
        if (main->pro->isFirstAfter) {
            main->pro->isFirstAfter = false;
            popups_->changeAdBtnEnabled(false);
            afterVideoResult("finished");
        } else if (!popups_->isReadyRewardedAd()) {
            popups_->openNoAd();
        } else {
            popups_->changeAdBtnEnabled(false);
            // The ad may report after the scene has gone. A weak handle lets the callback find
            // that out before it uses this, without keeping the scene alive in the meantime.
            std::weak_ptr<rt::DisplayObject> self = weak_from_this();
            popups_->playRewardedAd("AfterStory", [this, self](const std::string& result) {
                if (self.lock()) afterVideoResult(result);
            });
        }
    } else if (popups_->takeKininaranai()) {
        popups_->changeAdBtnEnabled(false);
        popups_->setStartAnim(selectNo, Tables::SECTION_3);
        changeStat(STEP_RESULT);
    }
}

// A result other than "finished" or "failed" just turns the buttons back on, so the offer stays
// open for another choice.
void GameScene::afterVideoResult(const std::string& result) {
    if (!built_ || !stageMC) return;
    popups_->changeAdBtnEnabled(true);
    if (result == "finished") {
        if (main->soundMaster) main->soundMaster->stopFadeBGM();
        popups_->closeBanner();
        main->pro->setAfterStat(selectNo);
        popups_->closeAfter();
        enterAfterStory();
    } else if (result == "failed") {
        popups_->openNoAd();
    }
}

// Must be entered while stageStat is STEP_AFTER_POP: changeStat() files that value, and fadeStep()
// needs it to reach section 4.
void GameScene::enterAfterStory() {
    stageMC->changeStep("scenario_4");
    stageMC->setAfterMeido();
    setFooterDate(stageAfterDate);
    showFade();
    delayCnt = 0;
    changeStat(STEP_FADE_DELAY);
}

void GameScene::resultStep() {
    popups_->resultLoop();
    popups_->logLoop();
    if (popups_->takeResultLog()) {
        // The ad goes before the log opens; frame() starts it again when the log is closed.
        popups_->closeRectan();
        popDispStat = POP_FOTTER_LOG;
        popups_->openLog();
        _popHaikeiMC->setVisible(true);
    }
}
