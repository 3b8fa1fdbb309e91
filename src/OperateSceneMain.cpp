// The field scene on the application's managers.

#include "ButtonManager.h"
#include "FieldPopupsMain.h"
#include "Main.h"
#include "OperateScene.h"
#include "Tables.h"
#include "game/GAME_BASE.h"
#include "game/GameBaseScript.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "mc/game/FieldPopups.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

// The pointers are borrowed from Main, which keeps ownership, so the result must not be used after
// Main is gone. Without a Main the struct comes back as constructed, which is why the scene tests
// these members before using them.
FieldEnv FieldEnv::fromMain() {
    FieldEnv e;
    Main* m = Main::getInstance();
    if (!m) return e;
    e.tables = m->_tables.get();
    e.pro = m->pro.get();
    e.buttons = m->buttonManager.get();
    e.clicks = m->myClickManager.get();
    e.disposer = m->mcInBmpDisposer.get();
    e.bitmaps = m->bitmapDataMaster.get();
    // The sound master is looked up on each call and not captured, so these hooks may be made
    // before it exists, and they do nothing while it is missing.
    e.playSE = [m](const std::string& n) {
        if (m->soundMaster) m->soundMaster->playSE(n);
    };
    e.stopSE = [m](const std::string& n) {
        if (m->soundMaster) m->soundMaster->stopSE(n);
    };
    e.stopSEAll = [m] {
        if (m->soundMaster) m->soundMaster->stopSEAll();
    };
    e.playFadeBGM = [m](const std::string& n, int ms) {
        if (m->soundMaster) m->soundMaster->playFadeBGM(n, ms);
    };
    e.stopFadeBGM = [m](int ms) {
        if (m->soundMaster) m->soundMaster->stopFadeBGM(ms);
    };
    e.stopBGM = [m] {
        if (m->soundMaster) m->soundMaster->stopBGM();
    };
    // Milliseconds become seconds, the unit in which checkWarpInterAdDisp measures the time since
    // nazotokiStartTime.
    e.nowSeconds = [] { return rt::runtime().wallClockMs() / 1000; };
    e.fps = m->fps;
    return e;
}

namespace {

// The switcher and the ad facade of the application; its rewarded videos unlock the
// hints and the photo spot.
class MainFieldServices : public FieldServices {
public:
    // Only a reference is held, so Main must outlive this object. Its managers are tested on each
    // call and may be missing.
    explicit MainFieldServices(Main& m) : main_(m) {}
    void toScene(SceneClass target) override {
        if (main_.sceneController) main_.sceneController->toScene(target);
    }
    void showInterNow(const std::string& eventName) override {
        if (main_.sceneController) main_.sceneController->showInterNow(eventName);
    }
    void closeAllAdsAndJisha() override {
        if (main_.adManager) main_.adManager->closeAllAdsAndJisha();
    }
    void showFooter() override {
        if (main_.adManager) main_.adManager->showFooter();
    }
    bool isReadyRewardedAd() override { return main_.adManager && main_.adManager->isReadyRewardedAd(); }
    void playRewardedAd(const std::string& eventName, std::function<void(const std::string&)> done) override {
        // A missing ad manager still answers, and does so before this call returns. The caller
        // waits for a result to give the popup its input back, so silence would leave it locked.
        if (main_.adManager)
            main_.adManager->playRewardedAd(eventName, std::move(done));
        else if (done)
            done("failed");
    }
    // Without an ad manager the answer is 0 seconds, which is below any positive minimum in
    // checkWarpInterAdDisp, so no interstitial is shown.
    int getLastInterVideoSec() override { return main_.adManager ? main_.adManager->getLastInterVideoSec() : 0; }
    bool isVideoAdSkipMode() override { return main_.adManager && main_.adManager->isVideoAdSkipMode(); }

private:
    Main& main_;
};

OperateScene::Deps mainDeps() {
    OperateScene::Deps d;
    d.env = FieldEnv::fromMain();
    // Without a Main, services stays unset while popups and makeScript are still filled in; the
    // scene checks services before each use.
    if (Main* m = Main::getInstance()) {
        d.services = std::make_shared<MainFieldServices>(*m);
        d.displayHeight = m->displayHeight;
    }
    d.popups = std::make_shared<FieldPopupsMain>();
    // The field context is built anew for each script, so it reflects the managers at that moment
    // and not those at the scene's construction.
    d.makeScript = [](const std::string& tag, FieldScript::HintCallback hint, FieldScript::PhotoHintCallback photo) {
        return makeGameBaseScript(tag, FieldContext::fromMain(), std::move(hint), std::move(photo));
    };
    return d;
}

}  // namespace

OperateScene::OperateScene() : OperateScene(mainDeps()) {}
