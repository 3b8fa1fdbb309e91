#pragma once
// The scene switcher. One full-screen scene runs at a time; a change always happens
// behind the fade cover: the old scene stops at once, the cover closes over it, the old
// scene is torn down and the new one built behind the closed cover, the save store is
// backed up, the switcher waits until the new scene runs at its frame rate again (the
// gate, on the runtime's real clock), shows the interstitial decided for this change,
// then opens the cover and starts the new scene. It also forwards suspend and resume
// to the running scene, shows an interstitial on demand behind the cover (the field's
// warp) and keeps the optional black bands on top.
//
// Scenes are made by the factories registered for their classes. A scene that was
// built but never started may still be torn down (a reboot during the gate): scenes
// must take _remove and _delete without _start.
//
// Scenes can also be stacked: addScene puts the running scene to wait (_taiki) under a
// new one, and toTaikiFukki brings the last waiting scene back (_fukki in place of
// _start) after the scene above it is torn down. At most two scenes wait at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Handle.h"
#include "runtime/MovieClip.h"
#include "system/IFScene.h"

class Main;
class AdManager;
class Loading;
class BaseSharedObject;

class SceneController : public rt::MovieClip {
public:
    using SceneFactory = std::function<ScenePtr()>;
    using InterAdCheckCallback = std::function<bool(std::optional<SceneClass>, SceneClass)>;

    // Kinds of change; only the ordinary one is used.
    static constexpr int CHANGE_NORMAL = 0;
    static constexpr int CHANGE_ADD = 1;
    static constexpr int CHANGE_FUKKI = 2;
    // Phases of the wait before an interstitial.
    static constexpr int INTER_IDLE = 0;
    static constexpr int INTER_COUNTING = 2;
    static constexpr int INTER_DUE = 3;
    // Teardown gives up on one container after this many children.
    static constexpr int TEARDOWN_LIMIT = 500;
    // Scenes that may wait under the running one.
    static constexpr std::size_t TAIKI_MAX = 2;

    SceneController(Main& main, AdManager& adManager, InterAdCheckCallback interAdCheckCallback);
    ~SceneController() override;

    // --- set-up
    void set_fps_ok_per(int _per = 80) { def_fps_ok_per = _per / 100.0; }
    void set_fps_ok_sec(double _sec = 0.5) { def_fps_ok_sec = _sec; }
    void onetime_set_fps_ok_per(int _per = 80) { onetime_fps_ok_per = _per / 100.0; }
    void onetime_set_fps_ok_sec(double _sec = 0.5) { onetime_fps_ok_sec = _sec; }
    void registScence(SceneClass sceneClass, SceneFactory factory);
    void setDisposeFlg(bool v) { disposeFlg = v; }

    // --- requests
    void toScene(SceneClass target);
    // Stacking: the running scene waits under `target`; a third waiting scene throws.
    void addScene(SceneClass target);
    // Tears the running scene down and brings back the last waiting one.
    void toTaikiFukki();
    // The running scene waits and the last waiting one comes back in its place.
    void toTaikiAndTaikiFukki();
    void showInterNow(const std::string& eventName);
    void interstitialFinishedCallback(const std::string& result);

    // --- lifecycle forwarding
    void _chudan();
    void _active();
    void blackObiDisplay();

    // --- queries
    [[nodiscard]] std::optional<SceneClass> getStartClass() const;
    [[nodiscard]] ScenePtr getStartScene() const;
    [[nodiscard]] std::optional<SceneClass> getBeforeClass() const { return beforeClass; }
    // The waiting scenes, the first put to wait at index 0.
    [[nodiscard]] std::size_t getTaikiNum() const { return taikiScenes.size(); }
    [[nodiscard]] ScenePtr getTaikiScene(std::size_t index) const;
    [[nodiscard]] std::optional<SceneClass> getTaikiClass(std::size_t index) const;
    // The scene the running one was added over, or none.
    [[nodiscard]] ScenePtr getParentScene() const;
    [[nodiscard]] std::optional<SceneClass> targetSceneClass() const { return targetClass; }
    [[nodiscard]] const ScenePtr& currentScene() const { return targetScene; }
    [[nodiscard]] bool isStarted() const { return is_start; }
    [[nodiscard]] bool isChanging() const { return static_cast<bool>(changeStep_); }
    [[nodiscard]] bool isShowingInterNow() const { return static_cast<bool>(interNowStep_); }

    std::shared_ptr<Loading> loading;
    bool autoDelFlg = false;
    bool disposeFlg = false;
    // Writes the switcher's trace lines while on.
    bool traceFlg = false;

private:
    // One step per thing the switcher does; see the definitions for the rules.
    void beginChange(SceneClass target, const char* what);
    void startChange();
    void putRunningToWait();
    void keepReturningSceneWaiting();
    void changeStep();
    void swapScenes();
    bool gateStep();
    void finishChange();
    void interNowStep();
    [[nodiscard]] bool interAvailable() const;
    [[nodiscard]] bool showInterstitial();
    void removeBeforeScene();
    void buildTargetScene();
    void teardown(const rt::DisplayPtr& obj, int depth);
    void raiseCover();
    void trace(const std::string& text) const;

    Main& main_;
    AdManager& ad_;
    BaseSharedObject* store_ = nullptr;
    InterAdCheckCallback interAdCheckCallback;

    std::vector<std::pair<SceneClass, SceneFactory>> sceneArr;
    std::optional<SceneClass> targetClass, beforeClass;
    ScenePtr targetScene, beforeScene;
    bool is_start = false;
    int firstLoadFlg = 0;
    int changeDiv = CHANGE_NORMAL;

    int fpsCnt = 0;
    std::int64_t fpsCheckTime = 0;
    int fps_ok_flg = 0;
    double def_fps_ok_per = 0.8, def_fps_ok_sec = 0.5;
    double onetime_fps_ok_per = 0, onetime_fps_ok_sec = 0;
    double use_fps_ok_per = 0.8, use_fps_ok_sec = 0.5;

    bool showInterFlg = false;
    std::string currentInterEventTag;
    bool cm_disp_checkFlg = false;
    int inter_hairu_flg = INTER_IDLE;
    int inter_hairu_cnt = 0;
    bool swapped_ = false;

    // Waiting scenes, and the one on its way back during a return.
    std::vector<std::pair<SceneClass, ScenePtr>> taikiScenes;
    ScenePtr fukkiScene;

    std::weak_ptr<IFScene> chudanScene;
    std::shared_ptr<rt::Bitmap> blackTopMC, blackBottomMC;
    int blackMCAddFlg = 0;

    rt::Handle changeStep_;
    rt::Handle interNowStep_;
};
