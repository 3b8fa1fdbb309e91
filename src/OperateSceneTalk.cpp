// The field scene's talks: the dialogue player's hooks and what the end of a talk does.

#include "OperateScene.h"

#include "Tables.h"
#include "game/EpisodeSpec.h"
#include "lib/Pro.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldPopups.h"
#include "mc/game/FooterMC.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/ItemSlots.h"
#include "mc/game/TouchControl.h"

void OperateScene::makeDialogue() {
    DialoguePlayer::Hooks h;
    h.stageStat = [this] { return stageStat; };
    h.changeStageStat = [this](int st) { changeStageStat(st); };
    h.episodeRows = [this](const std::string& tag) {
        return env_.tables ? env_.tables->getScenarioArr(selectNo, tag) : std::vector<Tables::Line>{};
    };
    h.baseRows = [this](const std::string& tag) {
        return env_.tables ? env_.tables->getScenarioBaseArr(selectNo, tag) : std::vector<Tables::Line>{};
    };
    h.talkFound = [this](const std::string& tag) {
        if (!env_.tables) return false;
        // The word "base" anywhere in a tag sends the lookup to the shared rows: "talk_base1" is
        // sought there, "talk_sure" among the episode's own.
        return tag.find("base") != std::string::npos ? env_.tables->hasScenarioBaseTag(tag)
                                                     : env_.tables->hasScenarioTag(selectNo, tag);
    };
    h.plateColor = [this](const std::string& name) {
        return env_.tables ? env_.tables->getColorFukidashiByName(name, stageTag) : Tables::COLOR_DEFAULT_NO;
    };
    h.playSE = [this](const std::string& name) { env_.se(name); };
    h.log = [this](const std::string& name, const std::string& text, bool plain) {
        if (deps_.popups) deps_.popups->pushLog(name, text, plain);
    };
    h.setChromeActive = [this](bool on) {
        if (header_) header_->setActiveButton(on);
        if (footer_) footer_->setActiveButton(on);
    };
    // A talk takes the pad and the event button away; the button comes back when the
    // player walks again and still faces something.
    h.hideMiniPad = [this] {
        if (touch_) {
            touch_->hidePad();
            touch_->hideEventButton();
        }
    };
    h.pullTransportTag = [this] { header_->pullTransportTag(); };
    h.nextQuest = [this] { header_->nextQuest(); };
    h.removeItemSlot = [this](int item) {
        if (items_) items_->removeItem(item);
    };
    h.talkEnded = [this] { talkEnded(); };
    h.scenarioEnded = [this] { scenarioEnded(); };
    dialogue_ =
        std::make_unique<DialoguePlayer>(std::move(h), DialoguePlayer::Episode{stageTag, stageCharName, env_.fps});
}

// Decides what follows a talk, in a fixed order: a due tutorial, a forced warp, the clear, and
// otherwise walking. An earlier case keeps the later ones from running.
void OperateScene::talkEnded() {
    FieldScript& g = *gameMC;
    DialoguePlayer& d = *dialogue_;
    const std::string& tag = d.getPlayScenarioTag();
    bool scriptEnded = false;
    if (tag == "talk_opening") {
        // Called early because the tutorials below return before the common ending. scriptEnded
        // then stops the walking branch from calling it a second time.
        g.kaiwaEnd();
        scriptEnded = true;
        const bool tutorial = env_.pro && env_.pro->getTutorialFlg();
        const bool subTutorial = env_.pro && env_.pro->getSubTutorialFlg();
        if (selectNo == 1 && !tutorial) {
            tutorialPopOpen(FieldPopups::TUTORIAL);
            return;
        }
        if (selectNo == 2 && !subTutorial) {
            tutorialPopOpen(FieldPopups::SUB_TUTORIAL);
            return;
        }
    }
    // An episode without a spec counts as not keeping the tag, so its "talk_fill" pushes it too.
    if (const EpisodeSpec* s = fieldSpecOf(stageTag); tag == "talk_fill" && !(s && s->keepTransportTag))
        header_->pushTransportTag();
    if (d.pushTagFlg) {
        // Cleared on use, so one request pushes the tag once and not after every later talk.
        d.pushTagFlg = 0;
        header_->pushTransportTag();
    }
    // A forced warp goes before the clear. If clearFlg is 1 as well, it stays 1 through this fade
    // and is acted on when a later talk ends, since afterClear has emptied the string by then.
    if (!d.warpKyoseiStr.empty()) {
        delayCnt = 0;
        changeStageStat(STEP_NAZOTOKI_CLEAR);
    } else if (d.clearFlg == 1) {
        g.setClear();
        g.kaiwaEnd();
        // fadeStep counts its opening delay up from this value, so it has to start at zero.
        delayCnt = 0;
        changeStageStat(STEP_NAZOTOKI_CLEAR);
        // The value 2 still passes the clearFlg > 0 tests in clearArrangement but no longer
        // matches 1 here, so later talks don't clear the episode again.
        d.clearFlg = 2;
    } else {
        if (!scriptEnded) g.kaiwaEnd();
        g.refreshTalkButton();
        changeStageStat(STEP_OPERATION);
    }
}

void OperateScene::scenarioEnded() {
    if (deps_.popups) deps_.popups->pushLog("none", SEPARATOR, true);
    // The cover is chosen before fadeStart, which shows whichever one is current. fadeStep calls
    // handOver once it is opaque.
    currentCover_ = _blackFadeMC;
    fadeStart();
}
