// The scene switcher on the headless host, frame by frame, with scenes that record what
// is done to them and an ad manager whose readiness the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AlbumScene.h"
#include "GameScene.h"
#include "Main.h"
#include "OperateScene.h"
#include "SelectScene.h"
#include "TitleScene.h"
#include "app/AppFixture.h"
#include "lib/BaseInterAdMC.h"
#include "lib/Loading.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/BaseSharedObject.h"
#include "system/SceneController.h"
#include "system/VideoAdResult.h"

namespace {

using apptest::stepFrames;

// Stands in for the real ad manager: readiness is set by the test, and calls are counted or
// recorded. A started video stays open until the test calls endVideo, so a test can hold the
// switcher in its waiting state for as many frames as it likes.
struct FakeAd : AdManager {
    bool videoReady = false, rectReady = false, playing = false;
    int unhides = 0, hides = 0, closes = 0;
    std::vector<std::string> videos;
    VideoFinishedCallback pendingVideo;

    bool isReadyInterstitial() const override { return videoReady; }
    bool isReadyInterAdRectan() const override { return rectReady; }
    bool isPlayingInterstitial() const override { return playing; }
    void unHideAllAds() override { ++unhides; }
    void hideAllAds() override { ++hides; }
    void closeAllAdsAndJisha() override {
        ++closes;
        AdManager::closeAllAdsAndJisha();
    }
    void playInterstitial(const std::string& eventName, VideoFinishedCallback cb, const std::string&) override {
        videos.push_back(eventName);
        playing = true;
        pendingVideo = std::move(cb);
    }
    void endVideo(const std::string& result) {
        playing = false;
        // Empties the member before running the callback, so a callback that starts another video
        // can store its own without having it wiped afterwards.
        std::exchange(pendingVideo, nullptr)(result);
    }
};

// A scene that writes "<name> <operation>" for every call of the contract.
struct Probe : IFScene {
    std::string tag;
    std::vector<std::string>* log;
    Probe(std::string t, std::vector<std::string>* l) : tag(std::move(t)), log(l) {}
    void note(const char* op) { log->push_back(tag + " " + op); }
    void _start() override { note("start"); }
    void play_loop() override {}
    void _remove() override { note("remove"); }
    void _delete() override { note("delete"); }
    void _taiki() override { note("taiki"); }
    void _fukki() override { note("fukki"); }
    void _chudan() override { note("chudan"); }
    void _active() override { note("active"); }
};

// Builds a small running app at 30 frames a second around one SceneController, with Probe
// factories for four scene classes. AlbumScene is left out on purpose of one test, which needs an
// unregistered class. The shared log gives the order of scene calls, and asked holds the previous
// class passed at each policy question.
class Switcher : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    rt::HeadlessHost* host = nullptr;
    std::unique_ptr<rt::Runtime> runtime;
    std::shared_ptr<Main> main;
    FakeAd* ad = nullptr;
    std::shared_ptr<SceneController> sc;
    std::vector<std::string> log;
    bool policy = false;
    std::vector<std::optional<SceneClass>> asked;

    void SetUp() override {
        auto h = std::make_unique<rt::HeadlessHost>(apptest::quietHost());
        // Kept as a plain pointer because the runtime takes ownership just below, while the tests
        // still need the host to step frames. The ad pointer is kept the same way.
        host = h.get();
        rt::Runtime::Options o;
        o.appDir = dir.path;
        o.storageDir = dir.path;
        o.frameRate = 30;
        runtime = std::make_unique<rt::Runtime>(std::move(h), std::move(o));
        main = Main::create({});
        runtime->stage().addChild(main);
        main->fps = 30;
        main->so = std::make_unique<BaseSharedObject>();
        auto a = std::make_unique<FakeAd>();
        ad = a.get();
        main->adManager = std::move(a);
        ad->useInterAdMC(nullptr, nullptr);
        // The policy answers with the fixture's current flag, so a test can switch interstitials
        // on after set-up. No scene change asks for one while policy is false.
        sc = std::make_shared<SceneController>(*main, *ad, [this](std::optional<SceneClass> mae, SceneClass) {
            asked.push_back(mae);
            return policy;
        });
        main->sceneController = sc;
        sc->autoDelFlg = true;
        // The start gate wants 80 % of the frame rate within one second: 0.8 x 30 = 24 frames. The
        // frame counts in the tests below rest on this.
        sc->set_fps_ok_per(80);
        sc->set_fps_ok_sec(1);
        const std::pair<SceneClass, const char*> classes[] = {{SceneClass::TitleScene, "Title"},
                                                              {SceneClass::SelectScene, "Select"},
                                                              {SceneClass::GameScene, "Game"},
                                                              {SceneClass::OperateScene, "Operate"}};
        // Each factory owns a copy of its tag and builds a new Probe on every call, so two scenes
        // of one class are different objects that write the same name.
        for (auto [cls, tag] : classes)
            sc->registScence(cls, [this, t = std::string(tag)] { return std::make_shared<Probe>(t, &log); });
    }

    // Members are destroyed in reverse order, which would take log away before the scenes that
    // write to it. Releasing these here lets the scenes go while log still exists.
    void TearDown() override {
        sc.reset();
        main.reset();
        runtime.reset();
    }

    void frames(int n) { stepFrames(*runtime, *host, n); }

    // The first change at start-up, run to its end.
    void startOnTitle() {
        // Eases the gate for this first change only; later changes in the same test are back at 80
        // % and one second.
        sc->onetime_set_fps_ok_per(60);
        sc->onetime_set_fps_ok_sec(0.1);
        sc->toScene(SceneClass::TitleScene);
        frames(20);
        ASSERT_TRUE(sc->isStarted());
        // Drops the records of the start-up change, so tests see only what they cause themselves.
        // Tests that look at the very first change do not call this helper.
        log.clear();
        asked.clear();
    }
    bool onMain(const ScenePtr& s) const { return s && s->parent() == main.get(); }
};

TEST_F(Switcher, OrdinaryChangeSwapsOnTheEighthFrameGatesAndOpensInSevenMore) {
    startOnTitle();
    const ScenePtr title = sc->currentScene();
    // Start-up has already raised this counter, so the test compares against its present value
    // instead of zero.
    const int unhides = ad->unhides;
    sc->toScene(SceneClass::SelectScene);
    EXPECT_EQ(log, (std::vector<std::string>{"Title remove"})) << "the old scene stops at once";
    EXPECT_EQ(sc->loading->currentFrame(), 2);
    EXPECT_TRUE(onMain(title)) << "it stays under the closing cover";

    // Seven frames change nothing; on the eighth the old scene is deleted and the new one is put
    // in its place.
    frames(7);
    EXPECT_EQ(log.size(), 1u);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Title remove", "Title delete"}));
    EXPECT_FALSE(onMain(title));
    EXPECT_EQ(title->numChildren(), 0);
    ASSERT_TRUE(onMain(sc->currentScene()));
    EXPECT_EQ(main->childAt(main->numChildren() - 1), sc->loading) << "the cover stays on top";

    // 80 % of 30 frames within a second, counted from the request: frame 24.
    frames(16);
    // 7 + 1 + 16 = 24 frames have passed since the request, and the next one starts the scene.
    EXPECT_FALSE(sc->isStarted());
    frames(1);
    EXPECT_TRUE(sc->isStarted());
    EXPECT_EQ(log.back(), "Select start");
    EXPECT_EQ(sc->loading->currentFrame(), 11);
    // The cover needs seven frames to open after the start, so the whole change takes 25 + 7 = 32
    // frames. The runs of 40 frames used elsewhere leave room to spare.
    frames(6);
    EXPECT_TRUE(sc->loading->isShown());
    EXPECT_EQ(ad->unhides, unhides);
    frames(1);
    EXPECT_FALSE(sc->loading->isShown());
    EXPECT_EQ(ad->unhides, unhides + 1) << "hidden ads return once the cover is gone";
}

TEST_F(Switcher, FirstChangeHasNoPreviousSceneAndAChangeToTheSameClassBuildsAFreshOne) {
    // Capturing must begin before the first change, since that is when the message is written.
    apptest::StderrCapture err;
    sc->toScene(SceneClass::TitleScene);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].has_value()) << "the policy gets no previous class";
    EXPECT_EQ(ad->getLastInterChangeCnt(), 0) << "the first change is not counted";
    frames(40);
    const ScenePtr first = sc->currentScene();
    ASSERT_TRUE(first);
    sc->toScene(SceneClass::TitleScene);
    frames(40);
    // The variable first keeps the old scene alive, so a new scene cannot happen to get the same
    // address and hide a reuse.
    EXPECT_NE(sc->currentScene(), first);
    EXPECT_TRUE(sc->isStarted());
    const std::string out = err.take();
    // The first and the last match being at the same place means one occurrence. Both searches
    // would also agree on finding nothing, which the next check rules out.
    EXPECT_EQ(out.find("appStartCallback"), out.rfind("appStartCallback")) << "logged once: " << out;
    EXPECT_NE(out.find("[Main] appStartCallback() @ アプリ起動。\n"), std::string::npos);
}

TEST_F(Switcher, SecondRequestWhileClosingReplacesTheTargetAndStartsAgain) {
    startOnTitle();
    sc->toScene(SceneClass::SelectScene);
    // Five frames stay short of the swap on the eighth, so Title is still in place when the second
    // request arrives.
    frames(5);
    sc->toScene(SceneClass::GameScene);
    EXPECT_EQ(ad->getLastInterChangeCnt(), 2) << "counted twice";
    EXPECT_EQ(sc->loading->currentFrame(), 2) << "the closing starts again";
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], SceneClass::TitleScene) << "the scene left first is still the previous one";
    // The eight frames are counted anew from the second request. Title is not removed a second
    // time, because the first request already did that.
    frames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"Title remove"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Title remove", "Title delete"}));
    frames(25);
    EXPECT_EQ(log.back(), "Game start");
}

TEST_F(Switcher, DecidedInterstitialWaitsThenHoldsTheCoverUntilTheClipIsClosed) {
    startOnTitle();
    policy = true;
    ad->rectReady = true;
    sc->toScene(SceneClass::GameScene);
    // Gate at 24, one frame to begin the wait, 12 (30 / 2.5) to count, then the ad.
    frames(37);
    EXPECT_FALSE(ad->_is_disp_interAdMC());
    frames(1);
    ASSERT_TRUE(ad->_is_disp_interAdMC());
    // The clip has no time limit of its own here: a full second passes and the scene still waits
    // for the close button.
    frames(30);
    EXPECT_FALSE(sc->isStarted());
    EXPECT_TRUE(sc->loading->isShown());
    ad->interAdMC()->pressClose();
    frames(1);
    EXPECT_TRUE(sc->isStarted());
}

TEST_F(Switcher, FailedVideoFallsBackToTheStaticClipAndNothingReadyFinishesPlainly) {
    startOnTitle();
    policy = true;
    ad->videoReady = ad->rectReady = true;
    sc->toScene(SceneClass::GameScene);
    frames(38);
    // With both kinds ready, the video is preferred over the static clip.
    ASSERT_EQ(ad->videos, (std::vector<std::string>{"SceneChange"}));
    frames(10);
    EXPECT_FALSE(sc->isStarted()) << "the cover waits for the video";
    ad->endVideo(VideoAdResult::FAILED);
    // The clip replaces the failed video at once, inside the callback, without a frame in between.
    EXPECT_TRUE(ad->_is_disp_interAdMC());
    frames(5);
    EXPECT_FALSE(sc->isStarted());
    ad->interAdMC()->pressClose();
    frames(1);
    ASSERT_TRUE(sc->isStarted());

    // Decided, but gone by the time its turn comes: the change simply finishes.
    ad->videoReady = false;
    sc->toScene(SceneClass::OperateScene);
    // Readiness is withdrawn after the request but before the ad's turn on frame 38, so the
    // switcher has to look again at that moment and not rely on its earlier decision.
    ad->rectReady = false;
    frames(38);
    EXPECT_TRUE(sc->isStarted());
    EXPECT_EQ(ad->videos.size(), 1u);
}

TEST_F(Switcher, ShowInterNowWithNothingAvailableShowsNoCover) {
    startOnTitle();
    sc->showInterNow("Warp");
    EXPECT_FALSE(sc->loading->isShown());
    EXPECT_FALSE(sc->isShowingInterNow());
    // Ads already on screen are not hidden for an interstitial that cannot come.
    EXPECT_EQ(ad->hides, 0);
}

TEST_F(Switcher, ChangeDuringAnOnDemandInterstitialStillSwapsAndStarts) {
    startOnTitle();
    ad->rectReady = true;
    sc->showInterNow("Warp");
    ASSERT_TRUE(sc->isShowingInterNow());
    frames(9);
    // The cover moves one frame per step, from 2 to 11 in nine, and then holds.
    EXPECT_EQ(sc->loading->currentFrame(), 11) << "held closed, waiting to show";
    sc->toScene(SceneClass::TitleScene);
    EXPECT_FALSE(sc->isShowingInterNow());
    frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"Title remove", "Title delete", "Title start"}));
    // The static clip is still ready, so its absence shows that the change cancelled the waiting
    // interstitial.
    EXPECT_FALSE(ad->_is_disp_interAdMC());
}

TEST_F(Switcher, RebootDuringTheGateTearsDownTheUnstartedSceneOnce) {
    startOnTitle();
    sc->toScene(SceneClass::SelectScene);
    // Twelve frames lie between the swap on frame 8 and the gate at 24, so Select is on the stage
    // but has not had its _start.
    frames(12);
    ASSERT_TRUE(sc->currentScene());
    ASSERT_FALSE(sc->isStarted());
    sc->toScene(SceneClass::TitleScene);
    frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"Title remove", "Title delete", "Select remove", "Select delete",
                                             "Title start"}));
    int scenes = 0;
    // Counts only scenes, passing over the cover and other children, to show that neither
    // torn-down scene was left on the stage.
    for (const auto& c : main->children()) scenes += std::dynamic_pointer_cast<IFScene>(c) ? 1 : 0;
    EXPECT_EQ(scenes, 1);
}

TEST_F(Switcher, SuspendAndResumeReachOnlyTheSceneThatWasRunning) {
    startOnTitle();
    sc->_chudan();
    sc->_active();
    EXPECT_EQ(log, (std::vector<std::string>{"Title chudan", "Title active"}));
    // Leaves Title as the scene suspended last, so that the resume at the end has a target that no
    // longer exists.
    sc->_chudan();
    sc->toScene(SceneClass::SelectScene);
    sc->_chudan();  // during a change nothing is forwarded
    frames(40);
    log.clear();
    sc->_active();  // the scene suspended last has gone
    // Select is running by now but was never suspended, so the resume is not passed to it either.
    EXPECT_TRUE(log.empty());
}

TEST_F(Switcher, ChangeRestsWhileTheAppIsSuspended) {
    startOnTitle();
    sc->toScene(SceneClass::SelectScene);
    frames(8);
    main->chudanFlg = 1;
    frames(60);
    EXPECT_FALSE(sc->isStarted()) << "no frame is counted while suspended";
    main->chudanFlg = 0;
    // The gate's clock kept running: the window fails once and restarts.
    frames(25);
    // At the pause 8 of the 24 frames were counted, so 16 were still wanted. Had the clock rested
    // too, these 25 frames would have been enough to start the scene.
    EXPECT_FALSE(sc->isStarted());
    frames(25);
    EXPECT_TRUE(sc->isStarted());
}

// Stacking: the running scene waits under the new one, comes back as the same object
// with _fukki in place of _start, and a third waiting scene is refused.
TEST_F(Switcher, StackedScenesWaitUnderTheNewOneAndComeBackAsTheyWere) {
    startOnTitle();
    const ScenePtr title = sc->currentScene();
    // Unlike toScene, this sends Title _taiki and neither _remove nor _delete, so it keeps its
    // state.
    sc->addScene(SceneClass::SelectScene);
    EXPECT_EQ(log, (std::vector<std::string>{"Title taiki"}));
    frames(40);
    ASSERT_TRUE(sc->isStarted());
    const ScenePtr select = sc->currentScene();
    EXPECT_EQ(log, (std::vector<std::string>{"Title taiki", "Select start"})) << "the waiting scene is not torn down";
    EXPECT_TRUE(onMain(title));
    EXPECT_EQ(sc->getParentScene(), title);
    EXPECT_EQ(sc->getTaikiClass(0), SceneClass::TitleScene);

    sc->addScene(SceneClass::GameScene);
    frames(40);
    EXPECT_EQ(sc->getTaikiNum(), 2u);
    try {
        sc->addScene(SceneClass::OperateScene);
        FAIL() << "a third waiting scene";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
    }
    // The refused call must not leave a half-made entry behind: the count is unchanged, and the
    // return below still finds Select.
    EXPECT_EQ(sc->getTaikiNum(), 2u);

    log.clear();
    // Game is torn down for good and the scene stacked last returns. Select gets _fukki only, as
    // its _start ran when it was first shown.
    sc->toTaikiFukki();
    frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"Game remove", "Game delete", "Select fukki"}));
    EXPECT_EQ(sc->currentScene(), select);
    EXPECT_EQ(main->childAt(main->numChildren() - 1), select) << "raised above the scene that waits under it";

    log.clear();
    // The running scene and the waiting one trade places, so neither is torn down and one scene is
    // still waiting afterwards.
    sc->toTaikiAndTaikiFukki();
    frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"Select taiki", "Title fukki"}));
    EXPECT_EQ(sc->currentScene(), title);
    EXPECT_EQ(sc->getParentScene(), select);

    log.clear();
    // Only Select is waiting here. The first call takes it and removes Title, and the second would
    // find nothing to bring back if Select had not gone back to waiting.
    sc->toTaikiFukki();
    sc->toTaikiFukki();  // replaces the return before its swap: the scene on its way back waits again
    frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"Title remove", "Title delete", "Select fukki"}));
    EXPECT_EQ(sc->getTaikiNum(), 0u);
}

TEST_F(Switcher, UnregisteredClassFailsOnTheSwapFrame) {
    startOnTitle();
    sc->toScene(SceneClass::AlbumScene);
    // The request itself is accepted, and seven frames pass quietly. The scene is built only at
    // the swap, so the exception comes out of the eighth frame step.
    frames(7);
    try {
        frames(1);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "★ERROR:AlbumSceneはシーンコントローラーに登録されていません！！");
    }
}

// Every real scene takes teardown without a start, and after one.
TEST_F(Switcher, RealScenesTolerateTeardownWithAndWithoutStart) {
    const std::vector<std::function<ScenePtr()>> make = {
        [] { return std::make_shared<TitleScene>(); }, [] { return std::make_shared<SelectScene>(); },
        [] { return std::make_shared<GameScene>(); }, [] { return std::make_shared<OperateScene>(); },
        [] { return std::make_shared<AlbumScene>(); }};
    for (const auto& f : make) {
        for (bool start : {false, true}) {
            ScenePtr s = f();
            // The scene is put on the stage first, so _start runs with a parent as it would in the
            // app.
            main->addChild(s);
            if (start) s->_start();
            s->_remove();
            s->_delete();
            // The second _delete checks that teardown may be repeated on a scene that is already
            // empty.
            s->_delete();
            EXPECT_EQ(s->numChildren(), 0);
            // Runs one frame after teardown, so that work a scene left behind has a chance to show
            // up before the next scene is made.
            frames(1);
        }
    }
}

}  // namespace
