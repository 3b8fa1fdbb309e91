// The lifecycle object: the screen fit, the version, and suspend, resume, reboot and
// exit on the real start-up.
#include <gtest/gtest.h>

#include <cmath>

#include "Main.h"
#include "Tables.h"
#include "TitleScene.h"
#include "app/AppFixture.h"
#include "lib/Pro.h"
#include "runtime/Stage.h"
#include "system/AdManager.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/SceneController.h"

namespace {

using apptest::HeadlessApp;
using Kind = rt::HostEvent::Kind;

// Works to a 640 x 1120 design. A narrower screen keeps the width of 640 and gains height; a wider
// one keeps the height of 1120 and gains width. For 1080 x 2340 the height comes to 640 * 2340 /
// 1080 = 1386.7, cut to 1270, while 1536 x 2048 gives a width of 1120 * 1536 / 2048 = 840.
TEST(ScreenFit, FollowsTheScreensShapeWithTheCapAndTheDesktopOverride) {
    struct Case {
        const char* what;
        double resX, resY;
        bool desktop;
        int width, height;
        double originalHeight, scale;
    };
    const Case cases[] = {
        {"design shape 4:7", 720, 1260, false, 640, 1120, 1120, 720.0 / 640},
        {"tall phone 9:19.5", 1080, 2340, false, 640, 1270, 640.0 * 2340 / 1080, 1080.0 / 640},
        {"tablet 3:4", 1536, 2048, false, 840, 1120, 1120, 1536.0 / 840},
        {"desktop window", 640, 1120, true, 640, 1120, 1120, 1},
        {"desktop, any reported shape", 1536, 2048, true, 640, 1120, 1120, 1536.0 / 640},
    };
    for (const Case& c : cases) {
        const MainShori::ScreenFit f = MainShori::fitScreen(c.resX, c.resY, c.desktop);
        EXPECT_EQ(f.displayWidth, c.width) << c.what;
        EXPECT_EQ(f.displayHeight, c.height) << c.what;
        // This is the height before the cut, so the tall phone still reports about 1386.7 here
        // although displayHeight is 1270.
        EXPECT_NEAR(f.originalDisplayHeight, c.originalHeight, 1e-9) << c.what;
        // The scale is screen pixels per display unit, taken from the width. The tablet gets 1536
        // / 840; the desktop override holds the width at 640, so the same screen gets 1536 / 640 =
        // 2.4.
        EXPECT_NEAR(f.screenScale, c.scale, 1e-9) << c.what;
        EXPECT_FALSE(f.kuroobi) << c.what;
    }
    EXPECT_TRUE(MainShori::fitScreen(1080, 2340, false, 1120, true).kuroobi) << "forced bands when capped";
    EXPECT_FALSE(MainShori::fitScreen(720, 1260, false, 1120, true).kuroobi) << "only when capped";
}

// The version is the text inside an exact versionNumber tag, so the similar version tag does not
// match. A missing tag and an empty one both give an empty string.
TEST(AppVersion, ComesFromTheDescriptorOrIsEmpty) {
    EXPECT_EQ(MainShori::versionFromDescriptor("<a><versionNumber>1.2.3</versionNumber></a>"), "1.2.3");
    EXPECT_EQ(MainShori::versionFromDescriptor("<versionNumber></versionNumber>"), "");
    EXPECT_EQ(MainShori::versionFromDescriptor("<version>1.2.3</version>"), "");
    EXPECT_EQ(MainShori::versionFromDescriptor(""), "");
    // The runtime's major version goes to the own-company pages; 0 when it cannot be read.
    EXPECT_EQ(MainShori::runtimeMajorFromDescriptor("<runtimeVersion>51.2.0</runtimeVersion>"), 51);
    // Leading blanks are skipped, and a number without a dot is accepted as the major version.
    EXPECT_EQ(MainShori::runtimeMajorFromDescriptor("<runtimeVersion> 7</runtimeVersion>"), 7);
    EXPECT_EQ(MainShori::runtimeMajorFromDescriptor("<runtimeVersion>beta</runtimeVersion>"), 0);
    EXPECT_EQ(MainShori::runtimeMajorFromDescriptor("<versionNumber>3.0.0</versionNumber>"), 0);
    // Eleven digits do not fit a 32-bit int. The result has to be 0, as for unreadable text, and
    // not a wrapped number or an exception.
    EXPECT_EQ(MainShori::runtimeMajorFromDescriptor("<runtimeVersion>99999999999</runtimeVersion>"), 0);
}

// Starts the game and walks it to a started episode select.
struct OnSelect : HeadlessApp {
    // The first frames let the start-up settle before a scene is requested; the next 40 let that
    // change finish, so tests begin with no change under way.
    OnSelect() {
        frames(20);
        main().sceneController->toScene(SceneClass::SelectScene);
        frames(40);
    }
    // Queues the event and runs one tick, so the caller can check its effects as soon as this
    // returns.
    void event(Kind k) {
        rt::HostEvent e;
        e.kind = k;
        host->inject(e);
        runtime().tick();
    }
    // Moves the wall clock between the two events, so the time away is exact and nothing sleeps.
    // The suspension must come first, because its time is what the resume measures from.
    void awayFor(std::int64_t seconds) {
        event(Kind::Deactivate);
        host->setWallClockMs(host->wallClockMs() + seconds * 1000);
        event(Kind::Activate);
    }
};

// The limit is inclusive: 899 seconds away resumes in the same scene, 900 reboots. Each round
// builds a fresh app, so one reboot cannot affect the next round.
TEST(Lifecycle, ResumeAfter899SecondsStaysAnd900RebootsToTheTitle) {
    for (const auto& [seconds, reboots] : {std::pair{899, false}, std::pair{900, true}, std::pair{4000, true}}) {
        apptest::StderrCapture err;
        OnSelect app;
        SceneController& sc = *app.main().sceneController;
        // Holding this pointer keeps the scene alive, so the later comparison cannot be fooled by
        // a new scene at a reused address.
        const ScenePtr select = sc.currentScene();
        ASSERT_TRUE(sc.isStarted());
        app.awayFor(seconds);
        EXPECT_EQ(app.main().chudanFlg, 0);
        EXPECT_EQ(app.runtime().stage().frameRate(), 30);
        const std::string out = err.take();
        EXPECT_NE(out.find("[Main] deactivateCallback() @ アプリ中断。"), std::string::npos);
        EXPECT_NE(out.find("[Main] activateCallback() @ アプリ復帰。"), std::string::npos);
        EXPECT_EQ(out.find("rebootCallback() @ ゲーム再起動。") != std::string::npos, reboots) << seconds;
        if (!reboots) {
            EXPECT_EQ(sc.currentScene(), select) << seconds;
            continue;
        }
        app.frames(40);
        EXPECT_TRUE(std::dynamic_pointer_cast<TitleScene>(sc.currentScene())) << seconds;
        EXPECT_TRUE(sc.isStarted());
        // The reboot reset the count, so the title started the own-company page again.
        EXPECT_EQ(app.main().adManager->jishaZengamenDispCnt(), 1);
    }
}

// A suspension begun with deactivate(true) ends only with activate(true). The hour away is four
// times the reboot limit, so the absence of a reboot is due to who started the suspension and not
// to a short gap.
TEST(Lifecycle, SuspensionStartedByTheAppIgnoresTheRuntimeAndNeverReboots) {
    OnSelect app;
    MainShori& shori = *app.main().mainShori;
    shori.deactivate(true);
    app.event(Kind::Deactivate);
    app.host->setWallClockMs(app.host->wallClockMs() + 3600 * 1000);
    app.event(Kind::Activate);
    EXPECT_EQ(app.main().chudanFlg, 1) << "the runtime's activate changes nothing";
    shori.activate(true);
    EXPECT_EQ(app.main().chudanFlg, 0);
    // The flag is static and outlives the app object, so a set value would carry over to the next
    // app in the same process.
    EXPECT_FALSE(MainShori::chudanSystemFlg);
    EXPECT_FALSE(app.main().sceneController->isChanging()) << "no reboot";
}

TEST(Lifecycle, ResumeWithoutARecordedSuspensionNeverReboots) {
    OnSelect app;
    // Zero means no recorded suspension. Taken as a time, it would make the gap decades long and
    // force a reboot.
    app.main().so->data.set("lastAppData", 0);
    app.main().chudanFlg = 1;  // suspended, with nothing recorded
    app.main().mainShori->activate(false);
    EXPECT_FALSE(app.main().sceneController->isChanging());
}

// Progress that waits for the next frame's deferred save is written before the app
// sleeps or ends, since that frame may never come.
TEST(Lifecycle, SuspendAndExitRunThePendingSaveFirst) {
    for (const Kind k : {Kind::Deactivate, Kind::Exiting}) {
        OnSelect app;
        Pro& pro = *app.main().pro;
        // The step change only requests a save. No frame may run before the event, since the
        // deferred save would clear the request and the test would prove nothing.
        pro.changeStageStep(2, Tables::STEP_TAIKI);
        ASSERT_TRUE(pro.saveRequested());
        apptest::StderrCapture err;
        app.event(k);
        EXPECT_FALSE(pro.saveRequested());
        const std::string out = err.take();
        if (k == Kind::Exiting) {
            EXPECT_NE(out.find("[Main] exitCallback() @ アプリ終了。\n"), std::string::npos);
            EXPECT_EQ(app.host->exitRequested(), std::optional<int>(0));
        } else {
            EXPECT_EQ(app.main().chudanFlg, 1);
            EXPECT_EQ(app.runtime().stage().frameRate(), 0);
            // The recorded time must be above zero, because a resume reads zero as nothing
            // recorded.
            EXPECT_GT(app.main().so->data.get("lastAppData").asInt(), 0);
        }
    }
}

TEST(InterAdPolicy, OnlyTheEndOfAFieldVisitWithTwoClearsPasses) {
    HeadlessApp app;
    app.frames(20);  // the title's start reads the episode table
    Main& m = app.main();
    using S = SceneClass;
    const auto check = [&](std::optional<S> mae, S tugi) { return m.interAdCheckCallback(mae, tugi); };
    // Walks the stage through each step value in turn up to STEP_CLEAR, then asserts the end
    // state, so a step that did not take shows here and not as a puzzling ad result.
    const auto clear = [&](int stage) {
        for (int step = Tables::STEP_KAIHO_TAIKI; step <= Tables::STEP_CLEAR; ++step)
            m.pro->changeStageStep(stage, step);
        ASSERT_EQ(m.pro->getStageStep(stage), Tables::STEP_CLEAR);
    };
    clear(1);
    EXPECT_FALSE(check(S::OperateScene, S::GameScene)) << "one cleared episode";
    clear(2);

    struct Row {
        std::optional<S> mae;
        S tugi;
        bool passes;
    };
    const Row rows[] = {
        {std::nullopt, S::TitleScene, false},    {S::TitleScene, S::SelectScene, false},
        {S::SelectScene, S::GameScene, false},   {S::AlbumScene, S::SelectScene, false},
        {S::GameScene, S::AlbumScene, false},    {S::GameScene, S::OperateScene, false},
        {S::GameScene, S::GameScene, false},     {S::OperateScene, S::OperateScene, false},
        {S::OperateScene, S::TitleScene, false}, {S::OperateScene, S::GameScene, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(check(r.mae, r.tugi), r.passes)
            << (r.mae ? sceneClassName(*r.mae) : "none") << " -> " << sceneClassName(r.tugi);

    // A warp interstitial in this visit blocks it until 120 s after the last video one.
    m.pro->isWarpInterDisped = true;
    EXPECT_FALSE(check(S::OperateScene, S::GameScene));
    // Moves the host's running clock, not the wall clock that suspensions use. Exactly 120 seconds
    // is already enough.
    app.host->advanceClock(120 * 1000);
    EXPECT_TRUE(check(S::OperateScene, S::GameScene));
}

}  // namespace
