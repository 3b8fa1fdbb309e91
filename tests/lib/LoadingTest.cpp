// The cover's frame contract, for the packaged clip and for the plain one a package
// without it gets.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "lib/Loading.h"
#include "runtime/Library.h"

namespace {

// Builds one cover in a runtime that the tests step by hand. The storage directory is declared
// first, so it is destroyed last, after the runtime that was given its path.
struct CoverRig {
    testsupport::TempDir storage{"-cover"};
    rt::HeadlessHost* host = nullptr;
    std::unique_ptr<rt::Runtime> runtime;
    std::shared_ptr<Loading> cover;

    explicit CoverRig(bool packaged) {
        auto h = std::make_unique<rt::HeadlessHost>(apptest::quietHost());
        // Kept as a plain pointer because h is moved into the runtime below; it stays valid only
        // while runtime lives.
        host = h.get();
        rt::Runtime::Options o;
        // The plain case points the app at the fresh temporary directory, where there is no clip
        // package to load.
        o.appDir = packaged ? std::filesystem::path(MIREL_TEST_APP_DIR) : storage.path;
        o.storageDir = storage.path;
        runtime = std::make_unique<rt::Runtime>(std::move(h), std::move(o));
        if (packaged) {
            EXPECT_TRUE(runtime->library().loadClips().empty());
        }
        cover = Loading::create();
    }
    ~CoverRig() {
        // The cover is let go before the runtime it was created in.
        cover.reset();
        runtime.reset();
    }
    void show() { runtime->stage().addChild(cover); }
    void frames(int n) { apptest::stepFrames(*runtime, *host, n); }
};

class Cover : public ::testing::TestWithParam<bool> {};

TEST_P(Cover, ClosesInEightFramesHoldsAndOpensInSevenWithOneCallback) {
    CoverRig rig(GetParam());
    Loading& c = *rig.cover;
    EXPECT_EQ(c.currentFrame(), 1);
    EXPECT_FALSE(c.visible());
    EXPECT_FALSE(c.isShown());
    EXPECT_EQ(c.page(), 1);

    rig.show();
    c.startFadeOut();
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.x(), 320);
    EXPECT_EQ(c.y(), 560);
    // The close starts on frame 2, so seven steps reach 9 and the eighth reaches 10, where it
    // counts as finished.
    rig.frames(7);
    EXPECT_TRUE(c.isFadingOut());
    rig.frames(1);
    EXPECT_TRUE(c.isFinishedFadeOut());
    c.keepFadeOut();
    // Unheld, five steps from 10 would run well into the opening half; held, they stop at 11.
    rig.frames(5);
    EXPECT_EQ(c.currentFrame(), 11) << "held";

    int calls = 0;
    c.startFadeIn([&] { ++calls; });
    // From 11, six steps reach 17 and the seventh 18, where the cover hides and the callback runs.
    rig.frames(6);
    EXPECT_TRUE(c.isShown());
    EXPECT_EQ(calls, 0);
    rig.frames(1);
    EXPECT_TRUE(c.isFinishedFadeIn());
    EXPECT_FALSE(c.isShown());
    EXPECT_EQ(calls, 1);
    rig.frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_P(Cover, ClosingWhileOpeningStartsAgainAndPagesSwitchAtOnce) {
    CoverRig rig(GetParam());
    Loading& c = *rig.cover;
    rig.show();
    c.startFadeOut();
    rig.frames(8);
    int calls = 0;
    c.startFadeIn([&] { ++calls; });
    rig.frames(3);
    c.startFadeOut();
    EXPECT_EQ(c.currentFrame(), 2);
    c.changeToPreInter();
    EXPECT_EQ(c.page(), 2);
    EXPECT_EQ(c.currentFrame(), 2) << "the fade is untouched";
    c.changeToLoading();
    EXPECT_EQ(c.page(), 1);
    // Not held at 10, the timeline plays on to 18: the callback stored before still runs.
    rig.frames(15);
    EXPECT_EQ(calls, 0);
    // 2 + 15 = 17 leaves the callback waiting; this step reaches 18 and runs it.
    rig.frames(1);
    EXPECT_FALSE(c.isShown());
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(PackagedAndPlain, Cover, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Packaged" : "Plain"; });

}  // namespace
