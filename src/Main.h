#pragma once
// The application object: the root clip of the game under the stage. It brings the
// system up in a fixed order, owns one instance of every manager for the whole run,
// holds the application's constants and display sizes, and decides for each scene
// change whether an interstitial may show. Everything reaches it through getInstance().
//
// Managers are only declared here, so that reaching one does not pull in all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Handle.h"
#include "runtime/MovieClip.h"
#include "system/IFScene.h"
#include "system/ServerAccess/ServerAccessEvent.h"

class MainShori;
class MyDB;
class BaseSharedObject;
class AdManager;
class SceneController;
class MyClickManager;
class Pro;
class SoundMaster;
class BitmapDataMaster;
class Tables;
class TextManager;
class ButtonManager;
class McInBmpDisposer;

// Settings that are not built in: hosts and keys come from the settings file.
struct AppSettings {
    std::string domain;        // API server host; empty: nothing leaves the machine
    std::string push_domain;   // push registration host
    std::string caFile;        // CA bundle for HTTPS; empty: the system's
    std::string tenjinApiKey;  // attribution key
    std::string privacyUrl;
    std::string clickHost;
};

class Main : public rt::MovieClip {
public:
    // --- constants and settings
    static constexpr int appID = 194;
    inline static const std::string appName = "ヨルテミア";
    inline static const std::string appSubName = "ステージ型短編ストーリー";
    inline static const std::string appPrefix = "mirel";
    inline static const std::string push_client_id = "1";
    static constexpr int stageWidth = 640;
    static constexpr int stageHeight = 1120;
    static constexpr int displayHeightMax = 1270;
    static constexpr unsigned rebootMinutes = 15;

    std::string domain;
    std::string push_domain;
    std::string scheme = "bv-" + appPrefix;
    std::string push_app_id = scheme;
    AppSettings settings;

    int displayWidth = 640;
    int displayHeight = 1120;
    int fps = 24;
    int chudanFlg = 0;
    SceneClass titleSceneClass;

    // --- managers, in their order of creation
    std::unique_ptr<MainShori> mainShori;
    std::unique_ptr<MyDB> myDB;
    std::unique_ptr<BaseSharedObject> so;
    std::unique_ptr<AdManager> adManager;
    std::shared_ptr<SceneController> sceneController;
    std::unique_ptr<MyClickManager> myClickManager;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<SoundMaster> soundMaster;
    std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
    std::unique_ptr<Tables> _tables;
    std::unique_ptr<TextManager> textManager;
    std::unique_ptr<ButtonManager> buttonManager;
    std::unique_ptr<McInBmpDisposer> mcInBmpDisposer;

    // Creation in two phases: the object exists (and getInstance answers) before start()
    // brings the managers up, since they reach back to it while they are made.
    static std::shared_ptr<Main> create(AppSettings settings);
    void start();
    ~Main() override;
    static Main* getInstance();

    // --- callbacks
    void appStartCallback();
    bool interAdCheckCallback(std::optional<SceneClass> maeScene, SceneClass tugiScene);
    void interAdStartCallback(bool isVideoAd, const std::string& kubun);
    void interAdEndCallback(bool isVideoAd, const std::string& kubun);
    void activateCallback();
    void deactivateCallback();
    void exitCallback();
    void rebootCallback();
    void serverTimeUpdatedCallback(const ServerAccessEvent& e);

private:
    friend class MainShori;  // hands the advertising identifier on through the callback below
    Main();
    void idfaCompletionCallback(const std::string& idfa);

    rt::Handle onlineHttp_;  // the ads' and web views' way to the server, while it lives
};
