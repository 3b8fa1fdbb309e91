#pragma once
// The lifecycle object. Its init, the first thing the application object runs after
// opening the save store, sets up the stage, fits the design stage to the screen,
// reads the app version from the application descriptor, creates the six online
// services and subscribes to the runtime's activate, deactivate and exiting events.
// deactivate, activate, reboot and exit suspend, resume, restart and end the app.

#include <memory>
#include <string>

#include "runtime/Handle.h"
#include "system/SystemBaseClass.h"

class Main;
class MyTenjin;
class MyAnalytics;
class MyOptIn;
class MyShare;
class MyPushNotifications;
class MyNotifications;

class MainShori : public SystemBaseClass {
public:
    // The visible area worked out from the screen's shape (see fitScreen).
    struct ScreenFit {
        int displayWidth = 640;
        int displayHeight = 1120;
        double originalDisplayWidth = 640;
        double originalDisplayHeight = 1120;
        double screenScale = 1;
        bool kuroobi = false;
    };

    MainShori();
    ~MainShori() override;
    [[nodiscard]] static MainShori* instance();

    void init(bool enableDebugLog = false);
    [[nodiscard]] static std::string getAppVerFromManifest();
    // The version in a descriptor's text, "" when it holds none.
    [[nodiscard]] static std::string versionFromDescriptor(const std::string& descriptor);
    // The major number of the runtime's version in a descriptor's text; 0 when it holds none.
    [[nodiscard]] static int runtimeMajorFromDescriptor(const std::string& descriptor);
    // resX x resY device pixels; on the desktop the stage keeps its design size.
    [[nodiscard]] static ScreenFit fitScreen(double resX, double resY, bool desktop, int stageHeight = 1120,
                                             bool useFillBlack = false);

    void deactivate(bool fromSystem = true);
    void activate(bool fromSystem = true);
    void exit() override;
    void reboot(Main& main);

    std::unique_ptr<MyTenjin> tenjin;
    std::unique_ptr<MyAnalytics> analytics;
    std::unique_ptr<MyOptIn> optIn;
    std::unique_ptr<MyShare> share;
    std::unique_ptr<MyPushNotifications> pushNotification;
    std::unique_ptr<MyNotifications> notification;

    inline static double STAGE_WIDTH = 640, STAGE_HEIGHT = 1120;
    inline static double screenResolutionX = 640, screenResolutionY = 1120;
    inline static double originalDisplayWidth = 640, originalDisplayHeight = 1120;
    inline static double screenScale = 1;
    inline static bool kuroobiFlg = false;
    static constexpr bool USE_FILL_BLACK = false;
    inline static bool chudanSystemFlg = false;
    inline static std::string vNo;
    inline static int runtimeVer = 0;  // the runtime's major version, from the descriptor

private:
    void applyScreenFit();
    void createServices();
    [[nodiscard]] bool rebootCheck() const;
    void showChudanInter();

    rt::Handle onActivate_, onDeactivate_, onExiting_;
    rt::Handle soundStopper_;
};
