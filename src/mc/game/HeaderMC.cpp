/*
 * Fills the field's top bar with the stage title, quest text and area name, and slides the
 * transport tag in and out. setStage has to run before nextQuest, because it loads the quest
 * number and the step count that nextQuest checks against. Taps on the map button and the tag are
 * stored as a code and become public flags in play_loop, which also advances the slide. Parts that
 * the clip lacks are skipped.
 */
#include "mc/game/HeaderMC.h"

#include "ButtonManager.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "game/EpisodeSpec.h"
#include "lib/McInBmpDisposer.h"
#include "mc/game/CharIconMC.h"

HeaderMC::HeaderMC(rt::ClipPtr clip, FieldEnv env) : clip_(std::move(clip)), env_(std::move(env)) {
    if (!clip_) return;
    _stageTitleMC = clip_->child<rt::MovieClip>("_stageTitleMC");
    if (_stageTitleMC) {
        _stageNoTxt = _stageTitleMC->child<rt::TextField>("_stageNoTxt");
        _stageNameTxt = _stageTitleMC->child<rt::TextField>("_stageNameTxt");
    }
    _mapBtn = clip_->child<rt::MovieClip>("_mapBtn");
    if (_mapBtn) {
        _areaIconMC = _mapBtn->child<rt::MovieClip>("_areaIconMC");
        _areaNametxt = _mapBtn->child<rt::TextField>("_areaNametxt");
    }
    _transportMC = clip_->child<rt::MovieClip>("_transportMC");
    if (_transportMC) {
        _buttonMC = _transportMC->child<rt::MovieClip>("_buttonMC");
        if (auto icon = _transportMC->child<rt::MovieClip>("_npcIconMC")) {
            icon->setMouseEnabled(false);
            _npcIconMC = std::make_shared<CharIconMC>(icon, env_);
        }
        // The tag's place in the clip is its shown position, so it is saved before the tag is
        // hidden and moved to its start.
        tagEnd_ = {_transportMC->x(), _transportMC->y()};
        _transportMC->setVisible(false);
        _transportMC->setX(TAG_START_X);
    }
    _questMC = clip_->child<rt::MovieClip>("_questMC");
    if (_questMC)
        if (auto q = _questMC->child<rt::MovieClip>("_quest")) _questText = q->child<rt::TextField>("_questText");
    _questHaikeiMC = clip_->child<rt::MovieClip>("_questHaikeiMC");
    if (_questText) _questText->setText("");
    if (env_.buttons) {
        if (_mapBtn)
            env_.buttons->addEventListenerDownUp(
                _mapBtn, [this](rt::PointerEvent&) { btnCode_ = BTN_MAP; }, 0.9);
        if (_buttonMC)
            env_.buttons->addEventListenerDownUp(
                _buttonMC, [this](rt::PointerEvent&) { btnCode_ = BTN_TRANSPORT; }, 0.9);
    }
    setTab(false);
}

HeaderMC::~HeaderMC() = default;

void HeaderMC::setTab(bool game) {
    for (const auto& c : {_mapBtn, _questMC, _questHaikeiMC})
        if (c) c->setVisible(game);
}

void HeaderMC::setStage(int no) {
    stageNo = no;
    if (!env_.tables) return;
    Tables& t = *env_.tables;
    questNo = t.getQuestNoByStageNo(no);
    if (_stageNoTxt) _stageNoTxt->setText("Episode #" + MyUtil::formatZero(no, 2));
    if (_stageNameTxt) _stageNameTxt->setText("『 " + t.getStageName(no) + " 』");
    questNum = t.getQuestStepNum(questNo);
    if (_questText) _questText->setText(questNo > 0 ? t.getQuestContents(questNo, 0) : "");
    // This hiding comes after the text is set and lasts until setTab(true) or nextQuest makes the
    // quest clip visible again.
    if (const EpisodeSpec* s = fieldSpecOf(t.getStageTag(no)); s && s->hideQuest && _questMC)
        _questMC->setVisible(false);
}

void HeaderMC::setActiveArea(int area) {
    // The area number serves both as the icon's frame and as the key of the warp name.
    if (_areaIconMC) _areaIconMC->gotoAndStop(area);
    if (_areaNametxt && env_.tables) _areaNametxt->setText(env_.tables->getWarpName(area));
}

void HeaderMC::initNpcBmp(int bmpNo) {
    if (_npcIconMC) _npcIconMC->changeCharBmpProcess(bmpNo);
}

void HeaderMC::pushTransportTag() {
    if (!_transportMC) return;
    isTransportPush = true;
    // The tag must be visible before the slide starts, since play_loop only hides it and never
    // shows it.
    _transportMC->setVisible(true);
    tagMove.moveSet(_transportMC, tagEnd_.x, tagEnd_.y, 0.8);
    headerStat = PART_TAG_MOVE;
}

void HeaderMC::pullTransportTag() {
    // The tag stays visible while it slides back; play_loop hides it once the move is over.
    if (!_transportMC) return;
    isTransportPush = false;
    tagMove.moveSet(_transportMC, TAG_START_X, tagEnd_.y, 0.8);
    headerStat = PART_TAG_MOVE;
}

void HeaderMC::nextQuest() {
    // The step goes up even when no text is left. With questNum 3, the first two calls show the
    // contents of steps 1 and 2, and the third makes the step 3 and returns without text,
    // animation or sound.
    ++questStep;
    if (questStep >= questNum || !env_.tables) return;
    if (_questMC) {
        _questMC->setVisible(true);
        _questMC->gotoAndPlay("NEXT_QUEST");
    }
    if (_questText) _questText->setText(env_.tables->getQuestContents(questNo, questStep));
    env_.se("SE_QUEST");
}

std::string HeaderMC::questText() const { return _questText ? _questText->text() : ""; }

void HeaderMC::setActiveButton(bool active) {
    // The clip, its children and its separate hit area are all switched, so that none of them goes
    // on taking taps alone.
    if (_mapBtn) _mapBtn->setMouseEnabled(active);
    if (_mapBtn) _mapBtn->setMouseChildren(active);
    if (env_.buttons && _mapBtn)
        if (auto hit = env_.buttons->hitAreaOf(_mapBtn)) hit->setMouseEnabled(active);
}

void HeaderMC::play_loop() {
    // The code is taken and reset up front, so a tap is reported once, whether or not the tag is
    // sliding.
    const int code = std::exchange(btnCode_, 0);
    if (headerStat == PART_TAG_MOVE) {
        tagMove.play_loop();
        if (tagMove.getMoveFlg() == 0) {
            headerStat = PART_END;
            // isTransportPush holds the latest request, so a push made during a pull leaves the
            // tag visible when the new slide ends.
            if (!isTransportPush && _transportMC) _transportMC->setVisible(false);
        }
    }
    if (code == BTN_MAP) mapDispFlg = 1;
    if (code == BTN_TRANSPORT) transportFlg = 1;
}

void HeaderMC::_remove() {
    // The slide and the icon are ended first because both work on clips that are taken apart
    // below.
    tagMove._remove();
    if (_npcIconMC) _npcIconMC->_remove();
    _npcIconMC.reset();
    if (env_.disposer)
        for (const auto& c : {_stageTitleMC, _buttonMC, _questMC, _questHaikeiMC, _mapBtn})
            if (c) env_.disposer->deleteDisplayObject(c);
    if (clip_) clip_->removeAllChildren();
    _stageTitleMC = _mapBtn = _areaIconMC = _transportMC = _buttonMC = _questMC = _questHaikeiMC = nullptr;
    _stageNoTxt = _stageNameTxt = _areaNametxt = _questText = nullptr;
}
