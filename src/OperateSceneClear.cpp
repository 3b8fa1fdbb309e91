// The field scene's fade covers and the clear flow: the white fade that rearranges the
// field after the clear command or a forced warp, what follows it, and the black fade
// of the hand-over to the story scene.

#include "OperateScene.h"

#include "Tables.h"
#include "game/EpisodeSpec.h"
#include "lib/Pro.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/HeaderMC.h"

namespace {

// Which way the player faces after the clear's warp, by the warp's tag.
int clearFacing(const std::string& tag) {
    // The tag has to match in full. A tag found in none of the lists, an empty one included, falls
    // through to 3.
    for (const char* t : {"KOEN", "KOEN_UP", "IMOSHOP", "SHOTEN_SIDE", "HOME_FINAL"})
        if (tag == t) return 1;
    if (tag == "SCHOOL_USAGI" || tag == "HOME") return 2;
    if (tag == "BIWA_KAHOU" || tag == "DEPART") return 4;
    return 3;
}

// The talk that follows a forced warp, by the episode's table; empty where none is given.
std::string followUpTalk(const std::string& stageTag, int warpStep) {
    // The first matching entry in table order wins. An entry with warpStep 0 matches any step, so
    // it hides the entries after it and belongs behind those with a specific step.
    if (const EpisodeSpec* s = fieldSpecOf(stageTag))
        for (const FollowUp& f : s->followUps)
            if (f.warpStep == 0 || f.warpStep == warpStep) return f.talk;
    return "";
}

constexpr int kFadeSteps = 20;  // 0.05 of opacity a frame

}  // namespace

// Position and opacity are set on every use, because the end of a fade-out leaves the cover at x
// 2000 with alpha 1. A null cover is skipped, and the fade then runs on its counters alone.
void OperateScene::showCover(const rt::ClipPtr& cover, double alpha) {
    if (!cover) return;
    cover->setPosition(0, 0);
    cover->setAlpha(alpha);
    cover->setVisible(true);
}

void OperateScene::fadeStart() {
    changeStageStat(STEP_FADE_BEFORE_DELAY);
    fadeStep_ = 0;
    showCover(currentCover_, 0);
}

// Advances the running fade by one frame. oldStageStat tells which fade it is: STEP_NAZOTOKI_CLEAR
// for the clear or forced warp, STEP_SCENARIO_2 for the hand-over, STEP_END for the opening. The
// phases therefore assign stageStat directly and leave oldStageStat as it was when the fade began.
bool OperateScene::fadeStep() {
    const int fps = env_.fps;
    switch (stageStat) {
        case STEP_NAZOTOKI_CLEAR:
            // talkEnded zeroes delayCnt before entering this state. At 30 fps the limit is 45, and
            // since the count is raised before the test, the fade starts on the 46th frame.
            if (++delayCnt > fps * 3 / 2) {
                currentCover_ = _whiteFadeMC;
                fadeStart();
            }
            return true;
        case STEP_FADE_BEFORE_DELAY:
            if (++delayCnt > fps * 3 / 2) {
                delayCnt = 0;
                stageStat = STEP_FADE_IN;
            }
            return true;
        case STEP_FADE_IN:
            ++fadeStep_;
            // The division is done in double; with integers it would give 0 until the last step.
            // Step 5 gives 5 / 20 = 0.25.
            if (currentCover_) currentCover_->setAlpha(std::min(fadeStep_, kFadeSteps) / double(kFadeSteps));
            if (fadeStep_ >= kFadeSteps) {
                fadeStep_ = kFadeSteps;
                delayCnt = 0;
                // The cover is opaque from here on, so the field can change unseen. Both calls
                // also move the state on: clearArrangement to STEP_FADE_DELAY, handOver to
                // STEP_END.
                if (oldStageStat == STEP_NAZOTOKI_CLEAR)
                    clearArrangement();
                else if (oldStageStat == STEP_SCENARIO_2)
                    handOver();
            }
            return true;
        case STEP_FADE_DELAY:
            ++delayCnt;
            if (oldStageStat == STEP_END && delayCnt > fps * 3 / 2) {
                env_.se("SE_DOOR_OPEN");
                stageStat = STEP_FADE_OUT;
            } else if (oldStageStat == STEP_NAZOTOKI_CLEAR && delayCnt > static_cast<int>(fps / 1.5)) {
                // This still runs under the opaque cover; the first fade-out step comes on the
                // next frame.
                if (stageSection2Trigger == 0) gameMC->section2EffectProcess();
                stageStat = STEP_FADE_OUT;
            }
            return true;
        case STEP_FADE_OUT:
            --fadeStep_;
            if (currentCover_) currentCover_->setAlpha(std::max(fadeStep_, 0) / double(kFadeSteps));
            // Counting down from 20, the cover reaches alpha 0 on the 20th frame, and the 21st
            // brings the counter to -1 and ends the fade.
            if (fadeStep_ < 0) {
                if (currentCover_) {
                    currentCover_->setVisible(false);
                    currentCover_->setX(2000);
                    currentCover_->setAlpha(1);
                }
                fadeStep_ = kFadeSteps;
                delayCnt = 0;
                if (oldStageStat == STEP_END) {
                    dialogue_->setTalk("talk_opening");
                    env_.se("SE_BIRD");
                } else if (oldStageStat == STEP_NAZOTOKI_CLEAR) {
                    afterClear();
                }
            }
            return true;
        default:
            return true;  // an unknown state does nothing
    }
}

// Called by fadeStep once the white cover is opaque. With or without a warp it ends in
// STEP_FADE_DELAY, which lets the fade go on.
void OperateScene::clearArrangement() {
    gameMC->clearEffectProcess();
    DialoguePlayer& d = *dialogue_;
    if (stageSection2Trigger == 0 && env_.tables && d.warpKyoseiStr != DialoguePlayer::NO_WARP_STR) {
        Tables& t = *env_.tables;
        // An empty warpKyoseiStr means a plain clear, which uses the stage's own warp tag from the
        // tables. A non-empty one names the target itself, and NO_WARP_STR was ruled out above.
        const std::string target = d.warpKyoseiStr.empty() ? t.getStageWarpTag2(selectNo) : d.warpKyoseiStr;
        warpNo = t.getWarpNoByTag(target);
        iniPlayerX = t.getWarpX(warpNo);
        iniPlayerY = t.getWarpY(warpNo);
        localActiveAreaNo = t.getWarpActiveAreaNo(warpNo);
        // Both copies of the area are written together, because popupLoops takes a difference
        // between them as a change of area.
        if (env_.pro) env_.pro->activeAreaNo = localActiveAreaNo;
        header_->setActiveArea(localActiveAreaNo);
        gameMC->setIni(iniPlayerX, iniPlayerY, warpNo);
        gameMC->changeWay(clearFacing(t.getWarpTag(warpNo)));
        header_->pullTransportTag();
        // A forced warp can come without a clear, with clearFlg at 0. The tab and the item header
        // then stay as they are.
        if (d.clearFlg > 0) header_->setTab(false);
    }
    if (d.clearFlg > 0 && _itemHeaderMC) _itemHeaderMC->setVisible(false);
    stageStat = STEP_FADE_DELAY;
}

void OperateScene::afterClear() {
    DialoguePlayer& d = *dialogue_;
    if (!d.warpKyoseiStr.empty()) {
        // Emptied before the follow-up talk starts: talkEnded enters the clear fade whenever this
        // string is non-empty, so a leftover value would send the follow-up's end straight back
        // into the fade.
        d.warpKyoseiStr.clear();
        const std::string talk = followUpTalk(stageTag, gameMC->getWarpStep());
        if (talk.empty())
            changeStageStat(STEP_OPERATION);  // no follow-up: back to walking
        else
            dialogue_->setTalk(talk);
        return;
    }
    if (stageSection2Trigger == 0)
        dialogue_->setScenario(2);
    else
        dialogue_->setTalk("talk_sure");
}

// Called by fadeStep when the black cover is opaque. The clear and SECTION_3 are recorded before
// the scene change is requested.
void OperateScene::handOver() {
    if (env_.stopSE) env_.stopSE("SE_BIRD");
    if (env_.pro) {
        env_.pro->startClearProcess(selectNo);
        if (const EpisodeSpec* s = fieldSpecOf(stageTag); s && s->mainMusic && env_.stopFadeBGM) env_.stopFadeBGM(1000);
        env_.pro->setStatSelectNo(Tables::SECTION_3);
        // The switcher backs the store up behind its cover; the clear must be in it.
        env_.pro->_loop();
    }
    if (deps_.services) deps_.services->toScene(SceneClass::GameScene);
    changeStageStat(STEP_END);
}
