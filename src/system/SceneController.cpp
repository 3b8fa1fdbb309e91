/*
 * Moves the program from one scene to another behind a cover. A request sets the target and what
 * becomes of the running scene, then beginChange arms a per-frame step. That step waits for the
 * cover to close, swaps the scenes, waits until frames arrive fast enough, may show an
 * interstitial, and finally opens the cover and starts the scene. Waiting scenes form a stack
 * whose last entry returns first. A new request may interrupt a change at any stage, so
 * targetScene, fukkiScene and beforeScene may each be empty.
 */
#include "system/SceneController.h"

#include <exception>
#include <stdexcept>

#include "Main.h"
#include "corvex/core/Log.h"
#include "lib/Loading.h"
#include "runtime/BitmapData.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/BaseSharedObject.h"
#include "system/InterAdType.h"
#include "system/MainShori.h"
#include "system/ManagerCalls.h"
#include "system/MyOptIn.h"
#include "system/VideoAdResult.h"

// store_ is taken from main.so once, here; when it is null, swapScenes skips the backup.
SceneController::SceneController(Main& main, AdManager& adManager, InterAdCheckCallback interAdCheckCallback_)
    : main_(main), ad_(adManager), store_(main.so.get()), interAdCheckCallback(std::move(interAdCheckCallback_)) {
    setName("SceneController");
    loading = Loading::create();
    loading->changeToLoading();
    blackObiDisplay();
}

SceneController::~SceneController() = default;

void SceneController::registScence(SceneClass sceneClass, SceneFactory factory) {
    sceneArr.emplace_back(sceneClass, std::move(factory));
}

// ---------------------------------------------------------------- a change

void SceneController::toScene(SceneClass target) {
    // Has to come before beginChange replaces targetClass, which until then names the class of the
    // returning scene.
    keepReturningSceneWaiting();
    changeDiv = CHANGE_NORMAL;
    // A built scene, started or not, is the one being left; during the closing the
    // scene left first stays the previous one.
    if (targetScene) {
        // The scene is only told to leave here; it stays on the display until swapScenes deletes
        // it under the closed cover. Waiting scenes are not touched.
        beforeScene = std::move(targetScene);
        beforeClass = targetClass;
        beforeScene->_remove();
    }
    // A change takes over the cover: an on-demand interstitial in progress ends here.
    beginChange(target, "toScene");
}

// ---------------------------------------------------------------- stacking

void SceneController::addScene(SceneClass target) {
    keepReturningSceneWaiting();
    // Checked after a returning scene has gone back to the stack, because that one counts towards
    // the limit too, and before the running scene is stopped.
    if (taikiScenes.size() >= TAIKI_MAX) throw std::logic_error("★ERROR:addSceneは二回まで！！！");
    changeDiv = CHANGE_ADD;
    putRunningToWait();
    beginChange(target, "addScene");
}

// The running scene is given up and the newest waiting one returns. With an empty stack nothing
// happens and the running scene goes on.
void SceneController::toTaikiFukki() {
    keepReturningSceneWaiting();
    if (taikiScenes.empty()) return;
    changeDiv = CHANGE_FUKKI;
    if (targetScene) {
        beforeScene = std::move(targetScene);
        beforeClass = targetClass;
        beforeScene->_remove();
    }
    // The entry is moved out before pop_back destroys it.
    auto [cls, scene] = std::move(taikiScenes.back());
    taikiScenes.pop_back();
    fukkiScene = std::move(scene);
    beginChange(cls, "toTaikiFukki");
}

// Exchanges the running scene with the newest waiting one. With A and B waiting and C running, B
// returns and A and C wait.
void SceneController::toTaikiAndTaikiFukki() {
    keepReturningSceneWaiting();
    if (taikiScenes.empty()) return;
    changeDiv = CHANGE_FUKKI;
    // Taken out before the running scene is pushed; the other way round, the running scene would
    // itself be the one to return.
    auto [cls, scene] = std::move(taikiScenes.back());
    taikiScenes.pop_back();
    putRunningToWait();
    fukkiScene = std::move(scene);
    beginChange(cls, "toTaikiAndTaikiFukki");
}

// The running scene (started or not) stops and waits; it stays on the display, under
// whatever comes next, and is the previous class of this change.
void SceneController::putRunningToWait() {
    if (!targetScene) return;
    // A scene that throws here is still put on the stack; the error is only logged.
    try {
        targetScene->_taiki();
    } catch (const std::exception& e) {
        Log::logWarning("SceneController", std::string("_taiki() @ ") + e.what());
    }
    beforeClass = targetClass;
    taikiScenes.emplace_back(*targetClass, std::move(targetScene));
}

// A return that has not swapped yet gives way to a new request: the scene that was on
// its way back waits again where it was.
void SceneController::keepReturningSceneWaiting() {
    // fukkiScene is set only between the request and the swap, and the move empties it, so a
    // second call does nothing.
    if (fukkiScene) taikiScenes.emplace_back(*targetClass, std::move(fukkiScene));
}

// Index 0 is the scene that has waited longest; an index past the end gives null.
ScenePtr SceneController::getTaikiScene(std::size_t index) const {
    return index < taikiScenes.size() ? taikiScenes[index].second : nullptr;
}

std::optional<SceneClass> SceneController::getTaikiClass(std::size_t index) const {
    if (index >= taikiScenes.size()) return std::nullopt;
    return taikiScenes[index].first;
}

ScenePtr SceneController::getParentScene() const { return taikiScenes.empty() ? nullptr : taikiScenes.back().second; }

// ---------------------------------------------------------------- the change itself

// Every way into a change: an on-demand interstitial in progress ends, the gate starts over.
void SceneController::beginChange(SceneClass target, const char* what) {
    interNowStep_.reset();
    inter_hairu_flg = INTER_IDLE;
    inter_hairu_cnt = 0;
    targetClass = target;
    trace(std::string(what) + "() @ " + sceneClassName(target));
    startChange();
}

// Closes the cover and starts the frame count. is_start stays false from here until finishChange,
// which is how the rest of the class sees that a change is running.
void SceneController::startChange() {
    cm_disp_checkFlg = true;
    currentInterEventTag = InterAdType::SCENE_CHANGE;
    is_start = false;
    swapped_ = false;
    // The very first change leaves no scene behind and is not counted.
    if (beforeClass) ad_.addSceneChangeCnt();
    // Decided once for the whole change, before the ads are closed. Without a callback, or when it
    // declines, no interstitial is shown.
    showInterFlg = interAdCheckCallback && interAdCheckCallback(beforeClass, *targetClass) && interAvailable();
    ad_.closeAllAdsAndJisha();

    fpsCheckTime = rt::runtime().getTimer();
    fpsCnt = 0;
    fps_ok_flg = 0;
    // A one-time setting above zero wins over the default for this change; finishChange clears it.
    use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
    use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
    changeStep_ = rt::runtime().onFrame([this] { changeStep(); });

    if (showInterFlg)
        loading->changeToPreInter();
    else
        loading->changeToLoading();
    // The cover must lie above the old scene before it begins to close. The bands are added after
    // it and so lie above the cover.
    raiseCover();
    loading->startFadeOut();
    managers::noPlayDelAll(main_);
    blackObiDisplay();
}

// One frame of a change. Each stage returns until it is done, so the order of the blocks is the
// order of the stages. While chudanFlg is 1 nothing advances and no frame is counted.
void SceneController::changeStep() {
    if (main_.chudanFlg == 1) return;
    ++fpsCnt;
    if (loading->isFadingOut()) return;
    // swapped_ keeps this to one swap per change, since the cover stays closed for many frames
    // afterwards.
    if (loading->isFinishedFadeOut() && !swapped_) swapScenes();

    if (fps_ok_flg == 0) {
        gateStep();
        return;
    }
    // While an ad shows, the cover is held closed each frame. Once it has gone, cm_disp_checkFlg
    // is already false, so the code below runs through to finishChange.
    if (ad_._is_disp_interAdMC() || ad_.isPlayingInterstitial()) {
        loading->keepFadeOut();
        return;
    }
    if (showInterFlg) {
        // At 30 frames a second this is 12: one frame sets the counter to 0, the next twelve count
        // up to 12, and the frame after those makes the attempt.
        const double due = main_.fps / 2.5;
        switch (inter_hairu_flg) {
            case INTER_IDLE:
                inter_hairu_flg = INTER_COUNTING;
                inter_hairu_cnt = 0;
                return;
            case INTER_COUNTING:
                if (++inter_hairu_cnt >= due) inter_hairu_flg = INTER_DUE;
                return;
            default:
                if (cm_disp_checkFlg) {
                    // Cleared before the attempt, so there is one per change; if nothing could be
                    // shown, the change finishes in this same frame.
                    cm_disp_checkFlg = false;
                    if (showInterstitial()) {
                        loading->keepFadeOut();
                        return;
                    }
                }
                break;
        }
    }
    finishChange();
}

// Runs once the cover is fully closed. The old scene is deleted before the new one is built or
// brought back.
void SceneController::swapScenes() {
    swapped_ = true;
    removeBeforeScene();
    if (fukkiScene) {
        // A waiting scene comes back as it was: raised, not built again.
        targetScene = std::move(fukkiScene);
        main_.addChild(targetScene);
        raiseCover();
        blackObiDisplay();
    } else {
        buildTargetScene();
    }
    if (store_ != nullptr) store_->backupEXE();
    // Raised again because whatever was added to main_ during the swap lies above it; the bands
    // follow to stay on top.
    raiseCover();
    blackObiDisplay();
    loading->keepFadeOut();
    if (ad_._is_disp_interAdMC()) ad_.interAdKeepTop();
    // Applies only when the scene just left was the title.
    if (beforeClass == main_.titleSceneClass && main_.mainShori && main_.mainShori->optIn)
        main_.mainShori->optIn->call();
}

// The gate: int(F x S) x P frames counted within S seconds of the window's start. The
// count includes the closing, so a slow swap fails the first window and restarts it.
bool SceneController::gateStep() {
    // With 30 frames, 1 second and a share of 0.8 this is 24, which must be reached within 1000
    // ms. The share is applied after the cut to a whole number.
    const double needed = static_cast<int>(main_.fps * use_fps_ok_sec) * use_fps_ok_per;
    if (fpsCnt >= needed) {
        const std::int64_t now = rt::runtime().getTimer();
        if (static_cast<double>(now - fpsCheckTime) <= 1000.0 * use_fps_ok_sec) {
            fps_ok_flg = 1;
            trace("gate passed after " + std::to_string(fpsCnt) + " frames");
        } else {
            // The count was reached too late, so a new window starts at this frame.
            fpsCnt = 0;
            fpsCheckTime = now;
        }
    }
    return fps_ok_flg == 1;
}

// Opens the cover and hands control to the scene. The hidden ads return through the callback given
// to the fade, not at once.
void SceneController::finishChange() {
    inter_hairu_flg = INTER_IDLE;
    inter_hairu_cnt = 0;
    loading->startFadeIn([this] { ad_.unHideAllAds(); });
    changeStep_.reset();
    if (main_.so && (main_.so->torikomiSaikidou || main_.so->data.get("dataikou").asInt() == 1))
        managers::showDataIkouPop(main_);
    else
        managers::closeDataIkouPop(main_);
    // Set before the scene is called, so that getStartScene already returns it inside _start or
    // _fukki.
    is_start = true;
    if (targetScene) {
        // A scene from the stack was started earlier and is only resumed; toScene and addScene
        // lead to a newly built one.
        if (changeDiv == CHANGE_FUKKI)
            targetScene->_fukki();
        else
            targetScene->_start();
    }
    onetime_fps_ok_per = 0;
    onetime_fps_ok_sec = 0;
}

// ---------------------------------------------------------------- the interstitial

bool SceneController::interAvailable() const {
    // Either of these modes rules out an interstitial, whatever is loaded.
    if (ad_.isSinsaMode() || ad_.isNoAdMode()) return false;
    if (ad_._is_disp_interAdMC()) return false;
    return ad_.isReadyInterstitial() || ad_.isReadyInterAdRectan();
}

// Prefers the full interstitial and falls back to the rectangle. True means that an ad was started
// and the cover has to stay closed.
bool SceneController::showInterstitial() {
    if (ad_.isReadyInterstitial()) {
        // The tag is used up by the first attempt and left empty.
        const std::string tag = std::exchange(currentInterEventTag, "");
        // A weak pointer, so a late result neither keeps the controller alive nor reaches a
        // destroyed one. shared_from_this requires the controller to be held by a shared_ptr.
        std::weak_ptr<SceneController> self = std::static_pointer_cast<SceneController>(shared_from_this());
        ad_.playInterstitial(
            tag,
            [self](const std::string& result) {
                if (auto s = self.lock()) s->interstitialFinishedCallback(result);
            },
            InterAdType::SCENE_CHANGE);
        return true;
    }
    if (ad_.isReadyInterAdRectan()) return ad_._start_interAdMC(InterAdType::SCENE_CHANGE);
    return false;
}

void SceneController::interstitialFinishedCallback(const std::string& result) {
    if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
        // A failed interstitial may still be replaced by the rectangle; the end callback is called
        // here only when that is not ready either.
        if (ad_.isReadyInterAdRectan())
            ad_._start_interAdMC(InterAdType::SCENE_CHANGE);
        else
            ad_.callInterAdEndCallback();
        return;
    }
    ad_.callInterAdEndCallback();
    ad_.resetInterAdCondition();
}

// Shows an interstitial over the running scene without changing it. Does nothing during a change,
// while another is in progress, or when no ad is available.
void SceneController::showInterNow(const std::string& eventName) {
    // A change owns the cover until it has finished.
    if (isChanging() || isShowingInterNow()) return;
    if (!interAvailable()) return;
    cm_disp_checkFlg = true;
    currentInterEventTag = eventName;
    inter_hairu_flg = INTER_IDLE;
    inter_hairu_cnt = 0;
    loading->changeToShowInterNow();
    raiseCover();
    loading->startFadeOut();
    // The ads are hidden, not closed as in a change, because the same scene goes on afterwards.
    ad_.hideAllAds();
    interNowStep_ = rt::runtime().onFrame([this] { interNowStep(); });
}

// The small counterpart of changeStep, with no swap and no frame-rate gate: close the cover, wait,
// try one ad, open again.
void SceneController::interNowStep() {
    if (main_.chudanFlg == 1) return;
    if (loading->isFadingOut()) return;
    if (loading->isFinishedFadeOut()) {
        raiseCover();
        loading->keepFadeOut();
    }
    if (ad_._is_disp_interAdMC() || ad_.isPlayingInterstitial()) {
        loading->keepFadeOut();
        return;
    }
    if (inter_hairu_flg == INTER_IDLE) {
        inter_hairu_flg = INTER_COUNTING;
        inter_hairu_cnt = 0;
    }
    if (inter_hairu_flg == INTER_COUNTING) {
        // At 30 frames a second the limit is 25. Frames 1 to 24 return here, and the 25th goes
        // straight on to the attempt.
        if (++inter_hairu_cnt < main_.fps / 1.2) return;
        inter_hairu_flg = INTER_DUE;
    }
    if (cm_disp_checkFlg) {
        cm_disp_checkFlg = false;
        if (showInterstitial()) {
            loading->keepFadeOut();
            return;
        }
    }
    // Reached when the ad has gone or when none could be started.
    inter_hairu_flg = INTER_IDLE;
    inter_hairu_cnt = 0;
    loading->startFadeIn([this] { ad_.unHideAllAds(); });
    interNowStep_.reset();
}

// ---------------------------------------------------------------- teardown and building

void SceneController::removeBeforeScene() {
    if (!beforeScene) return;
    // Moved into a local first, so beforeScene is already empty if a call below asks for another
    // change.
    ScenePtr scene = std::move(beforeScene);
    try {
        scene->_delete();
    } catch (const std::exception& e) {
        Log::logWarning("SceneController", std::string("_delete() @ ") + e.what());
    }
    managers::removeTapRecords(main_, *scene);
    // Without this flag the scene is only taken off the display and its children stay attached to
    // it.
    if (autoDelFlg) {
        scene->stop();
        for (int turns = 0; scene->numChildren() > 0 && turns < TEARDOWN_LIMIT; ++turns) {
            // The first child is taken each time, since a successful teardown detaches it and the
            // next one moves up.
            const rt::DisplayPtr first = scene->childAt(0);
            teardown(first, 0);
            if (first && first->parent() == scene.get()) break;  // it could not be torn down
        }
    }
    scene->removeFromParent();
}

// Detaches an object and everything below it; bitmap data is dropped, never freed,
// unless disposeFlg asks for it, so pictures shared through the cache survive.
void SceneController::teardown(const rt::DisplayPtr& obj, int depth) {
    if (!obj) return;
    try {
        if (obj->isContainer()) {
            auto container = std::static_pointer_cast<rt::Container>(obj);
            if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(obj)) clip->stop();
            int index = 0;
            // index moves on only past an empty place or a child that would not detach; otherwise
            // the next child slides into the same position. TEARDOWN_LIMIT bounds the loop if
            // children keep being added.
            for (int turns = 0; index < container->numChildren() && turns < TEARDOWN_LIMIT; ++turns) {
                const rt::DisplayPtr c = container->childAt(index);
                if (!c) {
                    ++index;
                    continue;
                }
                teardown(c, depth + 1);
                if (c->parent() == container.get()) ++index;
            }
        } else if (obj->kind() == rt::DisplayKind::Bitmap) {
            auto bitmap = std::static_pointer_cast<rt::Bitmap>(obj);
            if (disposeFlg && bitmap->data()) bitmap->data()->dispose();
            bitmap->setData(nullptr);
        }
        obj->removeFromParent();
    } catch (const std::exception& e) {
        // The object stays attached after an exception, which the caller notices through parent()
        // and steps past.
        Log::logWarning("SceneController", std::string("teardown() @ ") + e.what());
    }
}

void SceneController::buildTargetScene() {
    // The search runs to the end, so if a class is registered twice the later factory is used. An
    // unregistered class is noticed only here, at the swap, and not when the change is requested.
    const SceneFactory* factory = nullptr;
    for (const auto& [cls, f] : sceneArr)
        if (cls == *targetClass) factory = &f;
    if (factory == nullptr)
        throw std::logic_error("★ERROR:" + sceneClassName(*targetClass) +
                               "はシーンコントローラーに登録されていません！！");
    // Called once in the controller's life, just before the first scene is built.
    if (firstLoadFlg == 0) {
        firstLoadFlg = 1;
        main_.appStartCallback();
    }
    targetScene = (*factory)();
    main_.addChild(targetScene);
    raiseCover();
    blackObiDisplay();
}

// Adding a child that is already there moves it to the top.
void SceneController::raiseCover() { main_.addChild(loading); }

// ---------------------------------------------------------------- suspend and resume

void SceneController::_chudan() {
    if (!is_start || !targetScene) return;
    // Remembered without ownership, so that _active resumes this very scene. If another scene has
    // started in the meantime, the resume is not passed on to it.
    chudanScene = targetScene;
    try {
        targetScene->_chudan();
    } catch (const std::exception& e) {
        Log::logWarning("SceneController", std::string("_chudan() @ ") + e.what());
    }
}

// Ignored while a change runs, since the target has not been started yet.
void SceneController::_active() {
    if (!is_start || !targetScene || chudanScene.lock() != targetScene) return;
    try {
        targetScene->_active();
    } catch (const std::exception& e) {
        Log::logWarning("SceneController", std::string("_active() @ ") + e.what());
    }
}

// ---------------------------------------------------------------- black bands

void SceneController::blackObiDisplay() {
    // The bands are built at the first call with the flag set; later calls only raise them above
    // what was added since.
    if (!MainShori::kuroobiFlg) return;
    if (blackMCAddFlg == 0) {
        auto black = std::make_shared<rt::BitmapData>(50, 50, rt::Color::rgb(0x000000));
        // Half the height by which the display exceeds the stage. With a display of 1136 and a
        // stage of 960 this is 88: the top band spans -237 to -87 and the bottom one starts at
        // 1047, each reaching one pixel inside the edges at -88 and 1048.
        const int ySa = static_cast<int>((main_.displayHeight - Main::stageHeight) / 2.0);
        blackTopMC = std::make_shared<rt::Bitmap>(black);
        blackBottomMC = std::make_shared<rt::Bitmap>(black);
        for (const auto& band : {blackTopMC, blackBottomMC}) {
            // The bitmap is 50 pixels square, so these factors make each band as wide as the stage
            // and 150 high.
            band->setScaleX(Main::stageWidth / 50.0);
            band->setScaleY(150 / 50.0);
        }
        blackTopMC->setPosition(0, 1 - ySa - 150);
        blackBottomMC->setPosition(0, Main::stageHeight + ySa - 1);
        blackMCAddFlg = 1;
    }
    main_.addChild(blackTopMC);
    main_.addChild(blackBottomMC);
}

// ---------------------------------------------------------------- queries

std::optional<SceneClass> SceneController::getStartClass() const { return is_start ? targetClass : std::nullopt; }

ScenePtr SceneController::getStartScene() const { return is_start ? targetScene : nullptr; }

void SceneController::trace(const std::string& text) const {
    if (traceFlg) Log::logInfo("SceneController", text);
}
