/*
 * Runs a field scene from its set-up to its tear-down: build() reads the episode, binds the
 * layout, makes the script and opens on an opaque black cover. Input handlers leave a code in
 * buttonFlg or go straight to the touch control, and play_loop() passes that code to frame().
 * There stateStep() acts by stageStat and tells whether the frame goes on to the header and footer
 * requests, the popups and the button code. The script, dialogue and touch control work on one
 * another through raw pointers and callbacks, so release() lets them go in a set order.
 */
#include "OperateScene.h"

#include <cmath>

#include "ButtonManager.h"
#include "Tables.h"
#include "corvex/core/Log.h"
#include "game/EpisodeSpec.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldPopups.h"
#include "mc/game/FooterMC.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/ItemSlots.h"
#include "mc/game/TouchControl.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/MyClickManager.h"

// env_ is a reference into deps_.env, so it sees what was moved in here; deps_ has to stay
// declared before it.
OperateScene::OperateScene(Deps deps) : deps_(std::move(deps)) {}

// Defined here because the header only forward-declares the pieces held by unique_ptr, and
// deleting them needs their full types.
OperateScene::~OperateScene() = default;

// Reads 0 while there is no dialogue player, that is before bindLayout() and after release().
int OperateScene::getClearFlg() const { return dialogue_ ? dialogue_->clearFlg : 0; }

// Only one step of history is kept: setting the current state again makes oldStageStat equal to
// stageStat and loses the state before it.
void OperateScene::changeStageStat(int st) {
    oldStageStat = stageStat;
    stageStat = st;
}

// --- the start

void OperateScene::build() {
    if (env_.tables) env_.tables->loadMapData();
    // Without tables or progress gameMC stays empty, and frame() then does nothing, so the pieces
    // that were not made are never reached.
    if (!readEpisode()) return;
    // Has to come before the rest: it makes the dialogue, touch control and header that are used
    // below without a null check.
    bindLayout();

    // The script gets two ways to report map pins: hints carry an icon number, album pins use icon
    // 0. Both end in placeIcon().
    gameMC =
        deps_.makeScript
            ? deps_.makeScript(
                  stageTag, [this](int icon, int x, int y) { placeIcon(FieldPopups::POP_FOTTER_HINT, icon, x, y); },
                  [this](int x, int y) { placeIcon(FieldPopups::POP_FOTTER_ALBUM, 0, x, y); })
            : nullptr;
    if (!gameMC) {
        Log::logWarning("OperateScene", "_start() @ スクリプトがありません: GAME_" + stageTag);
        if (deps_.services) deps_.services->toScene(SceneClass::TitleScene);
        return;
    }
    if (_gameAreaMC) {
        _gameAreaMC->removeAllChildren();
        // Beyond the town's edge lie deep woods, not a black hole.
        auto beyond = std::make_shared<rt::Shape>();
        // Added before the script's display, so that it lies beneath the map.
        beyond->fillRect({-400, -400, 1640, 2120}, rt::Color::rgb(0x56744f));
        _gameAreaMC->addChild(beyond);
        if (auto d = gameMC->display()) {
            d->setPosition(0, 0);
            _gameAreaMC->addChild(d);
        }
    }
    gameMC->setIni(iniPlayerX, iniPlayerY);
    gameMC->setCallBackOperate([this] {
        if (touch_) touch_->callBackOperate();
    });
    dialogue_->setScript(gameMC.get());
    touch_->setScript(gameMC.get());

    items_ = std::make_unique<ItemSlots>(env_, stageTag, itemDataRowNo);
    if (_itemHeaderMC) {
        // The header side subtracts saHeight and the footer side adds it, so the two move in
        // opposite directions: with a saHeight of 75 this y drops by 75 while the footer's grows
        // by 75.
        _itemHeaderMC->setY(_itemHeaderMC->y() - saHeight);
        items_->bind(_itemHeaderMC);
    }
    const int clientBmp = gameMC->getCharBmpNo(1);
    // Order matters: attach first, then raise the flag, then replay the waiting pins. From here on
    // placeIcon() hands new pins straight to the popups.
    if (deps_.popups) {
        deps_.popups->attach(*this, selectNo, clientBmp,
                             {[this] { callBackFooterPopClosed(); }, [this] { callBackWarpPopYes(); },
                              [this] { callBackPhotoGetPopClosed(); },
                              [this](int which, int step) { callBackTutorialEnd(which, step); }});
        popupsAttached_ = true;
        for (const IconPos& p : pendingIcons_) deps_.popups->setIconPos(p.kind, p.icon, p.cellX, p.cellY);
    }
    pendingIcons_.clear();
    if (_popHaikeiMC) _popHaikeiMC->setVisible(false);
    header_->initNpcBmp(clientBmp);
    registerInput();

    if (env_.pro) env_.pro->activeAreaNo = Tables::AREA_JINJA;
    localActiveAreaNo = Tables::AREA_JINJA;
    header_->setActiveArea(localActiveAreaNo);

    currentCover_ = _blackFadeMC;
    showCover(_blackFadeMC, 1);
    // 20 twentieths is full opacity, matching the alpha of 1 just shown; the two have to agree for
    // the fade to start without a jump.
    fadeStep_ = 20;
    delayCnt = 0;
    changeStageStat(STEP_FADE_DELAY);
    if (const EpisodeSpec* s = fieldSpecOf(stageTag); s && s->mainMusic && env_.playFadeBGM)
        env_.playFadeBGM("BGM_MAIN", 1000);
    nazotokiStartTime = env_.nowSeconds ? env_.nowSeconds() : 0;
    if (env_.pro) env_.pro->isWarpInterDisped = false;
    if (env_.pro && env_.pro->getTutorialFlg()) {
        if (deps_.services) deps_.services->showFooter();
    } else if (deps_.popups) {
        deps_.popups->hideMenu();
    }
    if (layout_) Tutility::_stopAllClips(*layout_);
    // Added last and directly to the scene, so the side bands come after the layout and whatever
    // lies in it.
    for (const auto& band : {_bandLeftMC, _bandRightMC})
        if (band) addChild(band);
}

// The script builds its map before the popups exist (they need its client's picture),
// so the pins it reports wait here until the popups are attached.
void OperateScene::placeIcon(int kind, int icon, int cellX, int cellY) {
    // With no popups at all a pin is dropped, since nothing would ever collect it from the list.
    if (!deps_.popups) return;
    if (popupsAttached_)
        deps_.popups->setIconPos(kind, icon, cellX, cellY);
    else
        pendingIcons_.push_back({kind, icon, cellX, cellY});
}

// Fills the episode's fields from the selected stage number. Returns false, with nothing changed,
// when the tables or the progress store is absent.
bool OperateScene::readEpisode() {
    if (!env_.tables || !env_.pro) return false;
    Tables& t = *env_.tables;
    selectNo = env_.pro->getStageSelectNo();
    stageTag = t.getStageTag(selectNo);
    // Characters count from 1 to 10, so the array has 11 places and index 0 stays empty.
    for (int k = 1; k <= 10; ++k) stageCharName[static_cast<std::size_t>(k)] = t.getStageCharName(selectNo, k);
    stageGoalDate = t.getStageGoalDate(selectNo);
    itemDataRowNo = t.getItemNoByStageTag(stageTag);
    stageSection2Trigger = t.getStageSection2Trigger(selectNo);
    saHeight = -Tables::stdYFor(deps_.displayHeight);
    return true;
}

void OperateScene::bindLayout() {
    layout_ = rt::runtime().library().createClip("OperateSceneMC");
    // An empty clip stands in for a missing layout, so the lookups below have something to ask;
    // this is why the clips are tested before use.
    if (!layout_) layout_ = std::make_shared<rt::MovieClip>();
    layout_->setName("_layoutMC");
    addChild(layout_);
    auto clip = [this](const char* name) { return layout_->child<rt::MovieClip>(name); };
    _gameAreaMC = clip("_gameAreaMC");
    _itemHeaderMC = clip("_itemHeaderMC");
    _kaiwaWindowMC = clip("_kaiwaWindowMC");
    _eventBtn = clip("_eventBtn");
    _miniPadMC = clip("_miniPadMC");
    _touchAreaMC = clip("_touchAreaMC");
    _swipeTutorialMC = clip("_swipeTutorialMC");
    _blackFadeMC = clip("_blackFadeMC");
    _whiteFadeMC = clip("_whiteFadeMC");
    _cutInMC = clip("_cutInMC");
    _popHaikeiMC = clip("_popHaikeiMC");
    if (_popHaikeiMC) {
        _haikeiMC = _popHaikeiMC->child<rt::MovieClip>("_haikeiMC");
        _closeBtn = _popHaikeiMC->child<rt::MovieClip>("_closeBtn");
    }
    _bandLeftMC = clip("_bandLeftMC");
    _bandRightMC = clip("_bandRightMC");

    header_ = std::make_unique<HeaderMC>(clip("_headerMC"), env_);
    header_->setTab(true);
    if (header_->clip()) header_->clip()->setY(header_->clip()->y() - saHeight);
    header_->setStage(selectNo);
    footer_ = std::make_unique<FooterMC>(clip("_footerMC"), env_);
    footer_->setTab(true);
    if (footer_->clip()) footer_->clip()->setY(footer_->clip()->y() + saHeight);
    footer_->setDateTag(stageGoalDate);
    footer_->iniDashBtn();

    for (const auto& cover : {_blackFadeMC, _whiteFadeMC})
        if (cover) cover->setVisible(false);
    if (_cutInMC) Tutility::_stopAllClips(*_cutInMC);

    if (_kaiwaWindowMC) {
        _kaiwaWindowMC->setVisible(false);
        _kaiwaWindowMC->setY(_kaiwaWindowMC->y() + saHeight);
    }
    // Has to precede bind() here and registerInput() later, which asks the dialogue for its hit
    // area.
    makeDialogue();
    dialogue_->bind(_kaiwaWindowMC);

    touch_ = std::make_unique<TouchControl>();
    if (_eventBtn) _eventBtn->setY(_eventBtn->y() + saHeight);
    touch_->bind(_miniPadMC, _eventBtn, _swipeTutorialMC);
}

// Button handlers only note a code, and the next frame acts on it. There is one slot, so of two
// taps between frames the later one wins. Touch and pointer moves go to the touch control at once
// instead.
void OperateScene::registerInput() {
    MyClickManager* clicks = env_.clicks;
    ButtonManager* buttons = env_.buttons;
    if (clicks && _haikeiMC)
        clicks->addEventListener(_haikeiMC, [this](rt::PointerEvent&) {
            env_.se("SE_BUTTON");
            buttonFlg = BUTTON_POP_CLOSE;
        });
    if (buttons && _closeBtn)
        buttons->addEventListenerDownUp(
            _closeBtn, [this](rt::PointerEvent&) { buttonFlg = BUTTON_POP_CLOSE; }, 0.9);
    if (buttons && _eventBtn)
        buttons->addEventListenerDownUp(
            _eventBtn, [this](rt::PointerEvent&) { buttonFlg = BUTTON_EVENT; }, 0.9);
    if (clicks && dialogue_->hitArea())
        clicks->addEventListener(dialogue_->hitArea(), [this](rt::PointerEvent&) {
            buttonFlg = BUTTON_KAIWA;
            // The window switches itself off after a tap, so repeated taps do not set the code
            // again until its mouse input is enabled elsewhere.
            if (dialogue_ && dialogue_->hitArea()) dialogue_->hitArea()->setMouseEnabled(false);
        });
    if (!clicks) return;
    if (_touchAreaMC)
        clicks->addEventListenerDown(_touchAreaMC, [this](rt::PointerEvent&) {
            if (touch_) touch_->onTouchDown();
        });
    // shared_from_this() needs the scene to be owned by a shared_ptr already, so this cannot be
    // called from the constructor.
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    clicks->addEventListenerDownUp(
        self,
        [this](rt::PointerEvent& e) {
            if (touch_) touch_->onMousDown(e.stage);
        },
        [this](rt::PointerEvent& e) {
            if (touch_) touch_->onMousUp(e.stage);
        });
    clicks->addEventListenerMove(self, [this](rt::PointerEvent& e) {
        if (touch_) touch_->onMousMove(e.stage);
    });
    // A pointer that leaves the scene counts as released; otherwise the touch control would go on
    // treating it as held.
    clicks->addEventListenerOut(self, [this](rt::PointerEvent& e) {
        if (touch_) touch_->onMousUp(e.stage);
    });
}

// --- one frame

void OperateScene::play_loop() {
    // Taken and cleared before the frame runs, so a tap acts at most once and a code set during
    // the frame waits for the next one.
    const int code = std::exchange(buttonFlg, BUTTON_NONE);
    frame(code);
    // The deferred save runs at the end of every frame, whatever the state did, also after
    // the fades, the cut-in and walking's early exits, which end the frame's other work.
    // Skipping it there would hold a save asked for in such a frame (a hint a rewarded
    // video unlocks during a fade, say) until the next full frame, which the clear's fades
    // put seconds away, and a quit in between would lose it. Writing it now only brings a
    // save sooner: the store ends up holding the same progress either way.
    if (env_.pro) env_.pro->_loop();
}

void OperateScene::frame(int code) {
    if (!gameMC) return;
    // Taken in every state, not just while walking, so a touch made during a fade is not left over
    // for the first walking frame.
    const auto touchCodes = touch_->takeCodes();
    if (deps_.popups) deps_.popups->play_loop();
    header_->play_loop();
    footer_->play_loop();
    // The requests are cleared on an early end, or they would open a popup some frames later. The
    // button code is lost as well, since buttonCode() is not reached.
    if (stateStep(touchCodes.touchFlg, touchCodes.touchSelectFlg)) {
        header_->mapDispFlg = header_->transportFlg = 0;
        footer_->logDispFlg = footer_->hintDispFlg = footer_->albumDispFlg = footer_->dashDispFlg = 0;
        return;
    }
    chromeRequests();
    popupLoops();
    buttonCode(code);
}

// Popups, header and footer have already had their loops by now, so even STEP_END holds back only
// the requests and the button code.
bool OperateScene::stateStep(int touchFlg, int touchSelectFlg) {
    switch (stageStat) {
        case STEP_END:
            return true;
        case STEP_TUTORIAL:
            return false;
        case STEP_OPERATION:
            return walkingFrame(touchFlg);
        case STEP_TALK:
            if (dialogue_->selectFlg >= 2) {
                dialogue_->selectTouch(touchSelectFlg, touch_->getTouchPos());
            } else {
                dialogue_->textLoop();
                // The state is tested again before each call because the one before may have ended
                // the talk; the script and the item check must not run on in another state.
                if (stageStat == STEP_TALK) gameMC->play_loop();
                if (stageStat == STEP_TALK) items_->checkItem(*gameMC);
            }
            return false;
        case STEP_PHOTO_GET:
            if (deps_.popups) deps_.popups->photoLoop();
            return false;
        case STEP_SCENARIO_2:
            dialogue_->textLoop();
            gameMC->play_loop();
            return false;
        case STEP_CUT_IN_START:
        case STEP_CUT_IN_DELAY:
        case STEP_CUT_IN_CLOSE:
            return cutInStep();
        // Takes every state not named above, STEP_FADE_DELAY among them. A new state without its
        // own case would be run as a fade.
        default:
            return fadeStep();
    }
}

// The two flags tested first were raised in an earlier frame, before the script's step; the
// tutorial and automatic event flags are tested after that step, so they act in the frame that
// raises them. Each of the four ends the frame when set.
bool OperateScene::walkingFrame(int touchFlg) {
    FieldScript& g = *gameMC;
    if (g.getTransportDentatuFlg() > 0) {
        g.setTransportDentatuFlg(0);
        dialogue_->setTalk("talk_fill");
        return true;
    }
    if (g.getClearEfectDentatuFlg() > 0) {
        header_->pullTransportTag();
        header_->setTab(false);
        g.section2EffectProcess();
        dialogue_->setScenario(2);
        return true;
    }
    dialogue_->textLoop();
    touch_->swipeStep(touchFlg);
    g.play_loop();
    if (const int t = g.getTutorialFlg(); t > 0) {
        // A flag of 1 opens the main tutorial, anything higher, such as 2, the sub tutorial.
        tutorialPopOpen(t == 1 ? FieldPopups::TUTORIAL : FieldPopups::SUB_TUTORIAL);
        g.setTutorialFlg(0);
        g.changeTutorialYajirushiVisible(false);
        g.playerAnimStop();
        return true;
    }
    if (g.getAutEventFlg() > 0) {
        g.setAutEventFlg(0);
        g.setEventReadyFlg(0);
        // An automatic event takes the button away: it must not act on what was faced before.
        touch_->hideEventButton();
        g.changeCheckEvent();
        // The tag is a copy, so clearing the script's own afterwards leaves it intact and keeps
        // the talk from starting twice. With an empty tag no talk starts, yet the frame still
        // ends.
        if (const std::string tag = g.getTalkTag(); !tag.empty()) {
            dialogue_->setTalk(tag);
            g.setTalkTag("");
        }
        return true;
    }
    touch_->eventButtonStep();
    return false;
}

// Each exchange reads and clears its flag in one go, so a request is served once. Several in one
// frame are served in the order written.
void OperateScene::chromeRequests() {
    if (std::exchange(footer_->logDispFlg, 0)) openFooterPop(FieldPopups::POP_FOTTER_LOG);
    if (std::exchange(footer_->hintDispFlg, 0)) openFooterPop(FieldPopups::POP_FOTTER_HINT);
    if (std::exchange(header_->mapDispFlg, 0)) openFooterPop(FieldPopups::POP_FOTTER_MAP);
    if (std::exchange(footer_->albumDispFlg, 0)) openFooterPop(FieldPopups::POP_FOTTER_ALBUM);
    if (std::exchange(footer_->dashDispFlg, 0)) dashRequest();
    if (std::exchange(header_->transportFlg, 0) && env_.tables) {
        Tables& t = *env_.tables;
        // The header's warp target depends on the clear flag: the first tag while it is 0, the
        // second for any other value.
        const std::string tag = getClearFlg() == 0 ? t.getStageWarpTag1(selectNo) : t.getStageWarpTag2(selectNo);
        warpPopOpen(t.getWarpNoByTag(tag), "HEADER");
    }
}

void OperateScene::dashRequest() {
    // A refusal leaves both sides untouched; otherwise the footer and the script switch together,
    // so the button keeps showing the mode the player is in.
    if (!gameMC->checkChangeDashTimming()) return;
    footer_->changeDashMode();
    gameMC->changeDashMode();
}

// Runs last in the frame, so it judges a tap by the state the frame has ended up in, not the one
// in which the tap was made.
void OperateScene::buttonCode(int code) {
    switch (code) {
        case BUTTON_KAIWA:
            if (stageStat == STEP_TALK || stageStat == STEP_SCENARIO_2) dialogue_->onWindowTap();
            break;
        case BUTTON_POP_CLOSE:
            if (popFooterStat != FieldPopups::POP_FOTTER_NONE && deps_.popups) deps_.popups->closeFooter(popFooterStat);
            break;
        case BUTTON_EVENT: {
            // The button acts only while the player walks; a tap that lands in any other
            // state (an automatic talk started this frame) is dropped.
            if (stageStat != STEP_OPERATION) break;
            const auto choice = touch_->onEventTap();
            if (choice.kind == TouchControl::EVENT_PHOTO) {
                photoGetPopOpen();
                // Set after the popup is opened; from the next frame stateStep() runs the photo
                // loop in place of walking.
                changeStageStat(STEP_PHOTO_GET);
            } else if (!choice.talkTag.empty()) {
                dialogue_->setTalk(choice.talkTag);
            }
            break;
        }
        default:
            break;
    }
}

// --- leaving

void OperateScene::_remove() {
    BaseScene::_remove();
    if (env_.clicks) env_.clicks->removeEventListenerAll(this);
    if (deps_.services) deps_.services->closeAllAdsAndJisha();
    if (env_.stopSEAll) env_.stopSEAll();
    Tutility::_stopAllClips(*this);
}

// Unlike _remove(), this keeps the input listeners and stops the music rather than the sound
// effects.
void OperateScene::_taiki() {
    BaseScene::_taiki();
    if (deps_.services) deps_.services->closeAllAdsAndJisha();
    if (env_.stopBGM) env_.stopBGM();
}

// Works from the outside in: listeners first, then each piece's own _remove() while its clips
// still exist, then the clips, and last the pieces themselves. Null checks let it run after a
// build() that stopped early.
void OperateScene::release() {
    Tutility::_stopAllClips(*this);
    if (env_.clicks) {
        env_.clicks->removeEventListenerAll(this);
        if (_haikeiMC) env_.clicks->removeEventListener(_haikeiMC.get());
    }
    if (env_.buttons) env_.buttons->removeEventListenerAll();
    auto dispose = [this](rt::ClipPtr& c) {
        if (c && env_.disposer) env_.disposer->deleteDisplayObject(c);
        c.reset();
    };
    if (dialogue_) dialogue_->_remove();
    if (header_) header_->_remove();
    if (footer_) footer_->_remove();
    if (touch_) touch_->_remove();
    if (gameMC) {
        // The map is taken out of _gameAreaMC first, so disposing of that clip further down no
        // longer involves it.
        if (auto d = gameMC->display()) d->removeFromParent();
        gameMC->_remove();
    }
    // The dialogue and touch control were given raw pointers to this script, so neither may use it
    // from here on; both are destroyed below.
    gameMC.reset();
    if (items_) items_->_remove();
    // The popups are shared, so they are only taken down if this scene attached them; after a
    // build() without a script they are left alone.
    if (deps_.popups && popupsAttached_) deps_.popups->_remove();
    popupsAttached_ = false;
    // layout_ comes last because the other clips were looked up inside it.
    for (auto* c :
         {&_cutInMC, &_blackFadeMC, &_whiteFadeMC, &_kaiwaWindowMC, &_gameAreaMC, &_itemHeaderMC, &_popHaikeiMC,
          &_eventBtn, &_swipeTutorialMC, &_touchAreaMC, &_miniPadMC, &_bandLeftMC, &_bandRightMC, &layout_})
        dispose(*c);
    // These two lie inside _popHaikeiMC and currentCover_ is one of the covers, so only the
    // references are dropped, with no second disposal.
    _haikeiMC.reset();
    _closeBtn.reset();
    currentCover_.reset();
    dialogue_.reset();
    touch_.reset();
    items_.reset();
    header_.reset();
    footer_.reset();
    removeAllChildren();
}
