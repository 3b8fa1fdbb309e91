/*
 * Brings the application up: init reads the descriptor, works out the display size, creates the
 * services and then hooks into the runtime's activate, deactivate and exit events. It needs a
 * runtime and an existing Main. fitScreen does the arithmetic without touching any object, and
 * applyScreenFit copies its result into Main and into this object.
 */
#include "system/MainShori.h"

#include <regex>
#include <stdexcept>

#include "Main.h"
#include "corvex/core/Log.h"
#include "runtime/Files.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/AdManager.h"
#include "system/BaseSharedObject.h"
#include "system/MyAnalytics.h"
#include "system/MyNotifications.h"
#include "system/MyOptIn.h"
#include "system/MyPushNotifications.h"
#include "system/MyShare.h"
#include "system/MyTenjin.h"

namespace {
MainShori* gInstance = nullptr;
constexpr const char* kDescriptor = "mirel-app.xml";
}  // namespace

MainShori::MainShori() : SystemBaseClass("MainShori") { gInstance = this; }

MainShori::~MainShori() {
    // A newer instance may have taken the pointer over; destroying the older one must not clear
    // it.
    if (gInstance == this) gInstance = nullptr;
}

MainShori* MainShori::instance() { return gInstance; }

void MainShori::init(bool enableDebugLog) {
    main = Main::getInstance();
    isEnabledDebugLog = enableDebugLog;
    rt::Stage& stage = rt::runtime().stage();
    stage.setBackgroundColor(rt::Color::rgb(0x000000));

    // Repeats at every start for as long as install still reads 0.
    if (main->so && main->so->data.get("install").asInt() == 0) {
        main->so->data.set("event_user_kubun", 1);
        main->so->flush();
    }
    vNo = getAppVerFromManifest();
    if (const auto text = rt::files::readText(rt::runtime().library().appDir() / kDescriptor))
        runtimeVer = runtimeMajorFromDescriptor(*text);

    // Touch points, keep-awake and the ambient audio mode are phone settings; the
    // desktop window takes the mouse as a single touch point.
    const rt::PixelSize drawable = stage.drawableSize();
    STAGE_WIDTH = drawable.width;
    STAGE_HEIGHT = drawable.height;
    main->fps = static_cast<int>(stage.frameRate());
    applyScreenFit();
    createServices();

    rt::Runtime& r = rt::runtime();
    // Registered last, so that no life-cycle event is handled before the services exist.
    onActivate_ = r.onActivate([this] { activate(false); });
    onDeactivate_ = r.onDeactivate([this] { deactivate(false); });
    onExiting_ = r.onExiting([this] { exit(); });
}

void MainShori::applyScreenFit() {
    const rt::DeviceInfo device = rt::runtime().host().device();
    // The desktop takes the fixed stage size in place of the monitor's.
    screenResolutionX = device.desktop ? Main::stageWidth : device.screen.width;
    screenResolutionY = device.desktop ? Main::stageHeight : device.screen.height;
    const ScreenFit fit =
        fitScreen(screenResolutionX, screenResolutionY, device.desktop, Main::stageHeight, USE_FILL_BLACK);
    main->displayWidth = fit.displayWidth;
    main->displayHeight = fit.displayHeight;
    originalDisplayWidth = fit.originalDisplayWidth;
    originalDisplayHeight = fit.originalDisplayHeight;
    screenScale = fit.screenScale;
    if (fit.kuroobi) {
        kuroobiFlg = true;
        logInfo("init() @ 黒帯を使用します。");
    }
}

MainShori::ScreenFit MainShori::fitScreen(double resX, double resY, bool desktop, int stageHeight, bool useFillBlack) {
    ScreenFit f;
    // The side that exceeds the 640 by 1120 shape is extended. A 1170 x 2532 screen has r = 2.16,
    // above 1.75, so h = 640 * 2532 / 1170, about 1385. A 1536 x 2048 screen has r = 1.33, so w =
    // 840 and h stays 1120.
    const double r = resY / resX;
    const double d = 1120.0 / 640.0;
    double w = 640, h = 1120;
    if (r < d)
        w = 1120.0 * resX / resY;
    else if (r > d)
        h = 640.0 * resY / resX;
    f.displayWidth = static_cast<int>(w);
    f.displayHeight = static_cast<int>(h);
    // The original sizes keep their fractions and are not affected by the desktop size or the
    // height limit below.
    f.originalDisplayWidth = w;
    f.originalDisplayHeight = h;
    if (desktop) {
        f.displayHeight = stageHeight;
        f.displayWidth = 640;
    }
    if (f.displayHeight > Main::displayHeightMax) {
        f.displayHeight = Main::displayHeightMax;
        // Black bars come into question only when the height was actually cut.
        f.kuroobi = stageHeight == 960 || useFillBlack;
    }
    // Screen pixels per display unit, measured along the shorter display side: 1536 / 840 is about
    // 1.83.
    f.screenScale = f.displayWidth > f.displayHeight ? resY / f.displayHeight : resX / f.displayWidth;
    return f;
}

std::string MainShori::versionFromDescriptor(const std::string& descriptor) {
    // The dot does not match a line break, so the element has to stand on one line; otherwise the
    // result is empty.
    static const std::regex pattern("<versionNumber>(.*)</versionNumber>");
    std::smatch m;
    return std::regex_search(descriptor, m, pattern) ? m[1].str() : std::string();
}

int MainShori::runtimeMajorFromDescriptor(const std::string& descriptor) {
    // Takes the leading digits only, so "33.1" gives 33.
    static const std::regex pattern("<runtimeVersion>\\s*([0-9]+)");
    std::smatch m;
    if (!std::regex_search(descriptor, m, pattern)) return 0;
    try {
        return std::stoi(m[1].str());
    } catch (const std::exception&) {
        return 0;  // more digits than an int holds
    }
}

std::string MainShori::getAppVerFromManifest() {
    if (!rt::hasRuntime()) return "";
    const auto text = rt::files::readText(rt::runtime().library().appDir() / kDescriptor);
    return text ? versionFromDescriptor(*text) : std::string();
}

void MainShori::createServices() {
    tenjin = std::make_unique<MyTenjin>();
    tenjin->registerAppForAdNetworkAttribution();
    analytics = std::make_unique<MyAnalytics>();
    // The callback may use `this` because init sets main before the services are created; the null
    // test covers a call without it.
    optIn = std::make_unique<MyOptIn>([this](const std::string& idfa) {
        if (main != nullptr) main->idfaCompletionCallback(idfa);
    });
    share = std::make_unique<MyShare>();
    pushNotification = std::make_unique<MyPushNotifications>();
    pushNotification->initialize();
    notification = std::make_unique<MyNotifications>();
}
