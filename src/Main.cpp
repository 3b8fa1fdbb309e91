/*
 * Owns the application object and the managers the scenes work with. create() makes the object and
 * claims the global instance, and start() then builds the managers in order of need, reads the
 * data files and asks for the first scene. Later scene changes come back through
 * interAdCheckCallback(), which decides whether an interstitial ad may be shown between two
 * scenes. The remaining callbacks log app events or pass an advertising id on.
 */
#include "Main.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>

#include "AlbumScene.h"
#include "ButtonManager.h"
#include "GameScene.h"
#include "OperateScene.h"
#include "SelectScene.h"
#include "SoundDG.h"
#include "Tables.h"
#include "TitleScene.h"
#include "corvex/core/Log.h"
#include "game/GAME_BASE.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/BaseSharedObject.h"
#include "system/DataIkouPop.h"
#include "system/MainShori.h"
#include "system/ManagerCalls.h"
#include "system/MyClickManager.h"
#include "system/MyDB.h"
#include "system/MySqlLite.h"
#include "system/MyTenjin.h"
#include "system/OnlineHttp.h"
#include "system/SceneController.h"
#include "system/TextManager.h"

namespace {
// Does not own the object: the shared pointer returned by create() does. It is null before the
// first create() and again after that object is destroyed.
Main* gInstance = nullptr;
const char* const kLogName = "Main";

}  // namespace

// The field set-up: the lifecycle object and the install reporter exist before the
// constructor's first step, so neither can reach the application object yet.
Main::Main() : mainShori(std::make_unique<MainShori>()), myDB(std::make_unique<MyDB>()) {
    setName("Main");
    titleSceneClass = SceneClass::TitleScene;
}

Main::~Main() {
    // The transfer popup keeps the application object; it goes with it.
    if (gInstance == this && DataIkouPop::instance() != nullptr) DataIkouPop::instance()->dispose();
    // The scenes and popups below reach the managers as they go, so they go first, while the
    // managers are still here.
    removeAllChildren();
    sceneController.reset();  // it holds the running scene
    // Cleared after the scenes are gone, so teardown code that calls getInstance() still finds the
    // object. A second object must leave the first one's pointer alone, hence the test.
    if (gInstance == this) gInstance = nullptr;
}

Main* Main::getInstance() { return gInstance; }

std::shared_ptr<Main> Main::create(AppSettings s) {
    std::shared_ptr<Main> m(new Main());
    // Both domains are copied out before the move below, which may leave s without its strings.
    m->domain = s.domain;
    m->push_domain = s.push_domain;
    m->settings = std::move(s);
    // A second application object does nothing.
    if (gInstance == nullptr) gInstance = m.get();
    return m;
}

// Does nothing for an object that is not the global instance. The order counts: a later step may
// dereference what an earlier one made, as the scene controller does with adManager and
// myDB->_install() with so.
void Main::start() {
    if (gInstance != this) return;

    onlineHttp_ = installOnlineHttp(settings);
    so = MySqlLite::getLocal(appPrefix);
    mainShori->init();

    adManager = std::make_unique<AdManager>();
    adManager->enableVideoAdSkipMode(false);
    adManager->useJishaZengamen();
    rt::Library& lib = rt::runtime().library();
    adManager->useJishaWall(lib.picture("JishaHikei"), lib.picture("JishaCloseBtn"), lib.picture("JishaTitle"));
    // The callbacks hold a bare this, which fits as adManager is a member of the same object.
    adManager->useInterAdMC([this](bool v, const std::string& k) { interAdStartCallback(v, k); },
                            [this](bool v, const std::string& k) { interAdEndCallback(v, k); });
    adManager->setHouchiOn(false);
    adManager->setChudanFukkiOn(false);

    // Takes references to this object and to *adManager, so the ad manager has to be made first.
    // The function passed last is asked about each ad with the scene being left, empty if there is
    // none, and the one being entered.
    sceneController = std::make_shared<SceneController>(
        *this, *adManager,
        [this](std::optional<SceneClass> mae, SceneClass tugi) { return interAdCheckCallback(mae, tugi); });
    sceneController->autoDelFlg = true;
    sceneController->disposeFlg = false;
    sceneController->set_fps_ok_per(80);
    sceneController->set_fps_ok_sec(1);
    // Only factories are registered. No scene is constructed by these lines, so they may come
    // before the managers that scenes rely on.
    sceneController->registScence(SceneClass::TitleScene, [] { return std::make_shared<TitleScene>(); });
    sceneController->registScence(SceneClass::SelectScene, [] { return std::make_shared<SelectScene>(); });
    sceneController->registScence(SceneClass::GameScene, [] { return std::make_shared<GameScene>(); });
    sceneController->registScence(SceneClass::OperateScene, [] { return std::make_shared<OperateScene>(); });
    sceneController->registScence(SceneClass::AlbumScene, [] { return std::make_shared<AlbumScene>(); });

    myClickManager = std::make_unique<MyClickManager>(0);
    pro = std::make_unique<Pro>(*this);
    soundMaster = std::make_unique<SoundMaster>(this);
    SoundDG::regist();
    soundMaster->muteSet();
    soundMaster->initMasterVolume();
    bitmapDataMaster = std::make_shared<BitmapDataMaster>(lib);
    _tables = std::make_unique<Tables>(*this);
    // Every data file is read here, before the first scene can parse one.
    textManager = std::make_unique<TextManager>(lib.appDir() / "textfile");
    // A new data file of this kind has to be added to this list; fieldData.yaml is read separately
    // below because it goes to GAME_BASE as one text.
    for (const char* file : {"stageData.txt", "scenarioData.txt", "hintData.txt", "mapData.txt", "warpData.txt",
                             "mobData.txt", "itemData.txt", "questData.txt", "colorData.txt"})
        textManager->addFile(file);
    // The episodes' field tables.
    {
        // A file that cannot be opened gives an empty text and not an exception. Each fault the
        // reader returns is logged with the file's name, and the start carries on.
        std::ifstream in(lib.appDir() / "textfile" / "fieldData.yaml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const std::string& fault : GAME_BASE::readEpisodeSpecs(text.str()))
            Log::logError(kLogName, "fieldData.yaml:" + fault);
    }
    buttonManager = std::make_unique<ButtonManager>();
    mcInBmpDisposer = std::make_unique<McInBmpDisposer>();
    pro->createPlayData();
    // myDB has existed since the constructor but is given its storage only here, once so has been
    // set.
    myDB->_install(*so);

    sceneController->onetime_set_fps_ok_per(60);
    sceneController->onetime_set_fps_ok_sec(0.1);
    // Comes last because a scene may read the managers as soon as it is built: GameScene::build(),
    // for one, gives up if _tables or pro is missing.
    sceneController->toScene(titleSceneClass);
}

// ---------------------------------------------------------------- callbacks

void Main::appStartCallback() { Log::logInfo(kLogName, "appStartCallback() @ アプリ起動。"); }

// Returns true when an interstitial may be shown for this change. The figures are logged before
// any rule applies, so the log has them for refused changes too. Of the three, only interSec takes
// part in the decision.
bool Main::interAdCheckCallback(std::optional<SceneClass> maeScene, SceneClass tugiScene) {
    const int changes = adManager ? adManager->getLastInterChangeCnt() : 0;
    const int interSec = adManager ? adManager->getLastInterVideoSec() : 0;
    const int rewardSec = adManager ? adManager->getLastRewardVideoSec() : 0;
    Log::logInfo(kLogName, "************** interAdCheckCallback ***************");
    Log::logInfo(kLogName, "前のシーン: " + (maeScene ? sceneClassName(*maeScene) : std::string("null")));
    Log::logInfo(kLogName, "次のシーン: " + sceneClassName(tugiScene));
    Log::logInfo(kLogName, fmt::format("前回インステ表示してからのシーンチェンジ数: {}", changes));
    Log::logInfo(kLogName, fmt::format("前回インステ表示してから経過した秒数: {}", interSec));
    Log::logInfo(kLogName, fmt::format("前回リワード表示してから経過した秒数: {}", rewardSec));

    using S = SceneClass;
    // No scene is being left, as on the first change after the start, so there is nothing to put
    // an ad between.
    if (!maeScene) return false;
    const S mae = *maeScene;
    const auto either = [&](S c) { return mae == c || tugiScene == c; };
    // These three scenes rule an ad out on either side of the change: leaving the field for
    // SelectScene stops here.
    if (either(S::TitleScene) || either(S::AlbumScene) || either(S::SelectScene)) return false;
    // With the five registered scenes, only GameScene and OperateScene are left at this point. The
    // next three tests refuse three of their four pairings, so just OperateScene to GameScene, the
    // return from the field to the shop, goes on to the checks below.
    if (mae == S::GameScene && tugiScene == S::OperateScene) return false;
    if (mae == S::GameScene && tugiScene == S::GameScene) return false;
    if (mae == S::OperateScene && tugiScene == S::OperateScene) return false;
    // Both remaining conditions must allow the ad: enough clears, and no block from the warp rule,
    // which is given the seconds since the last interstitial.
    if (!managers::enoughClearsForInterstitial(*this)) return false;
    if (managers::warpInterBlocks(*this, interSec)) return false;
    return true;
}

// start() hands this and its counterpart below to the ad manager. They only write to the log and
// change no game state.
void Main::interAdStartCallback(bool isVideoAd, const std::string& kubun) {
    Log::logInfo(kLogName, std::string("interAdStartCallback() @ ") + (isVideoAd ? "動画" : "静止") +
                               "インステ開始。 区分: " + kubun);
}

void Main::interAdEndCallback(bool isVideoAd, const std::string& kubun) {
    Log::logInfo(kLogName, std::string("interAdEndCallback() @ ") + (isVideoAd ? "動画" : "静止") +
                               "インステ終了。 区分: " + kubun);
}

void Main::activateCallback() { Log::logInfo(kLogName, "activateCallback() @ アプリ復帰。"); }
void Main::deactivateCallback() { Log::logInfo(kLogName, "deactivateCallback() @ アプリ中断。"); }
void Main::exitCallback() { Log::logInfo(kLogName, "exitCallback() @ アプリ終了。"); }
void Main::rebootCallback() { Log::logInfo(kLogName, "rebootCallback() @ ゲーム再起動。"); }

void Main::serverTimeUpdatedCallback(const ServerAccessEvent& e) {
    Log::logInfo(kLogName, "serverTimeUpdatedCallback() @ サーバー時刻更新: " + e.data);
}

// Each receiver is tested on its own, since adManager is null until start() makes it, while
// mainShori exists from construction but may have no tenjin.
void Main::idfaCompletionCallback(const std::string& idfa) {
    if (mainShori && mainShori->tenjin) mainShori->tenjin->setIDFA(idfa);
    if (adManager) adManager->setIDFA(idfa);
}
