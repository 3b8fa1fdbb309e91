// The field's popups as the game builds them, over a small scene of named chrome:
// where each goes in the display order and how each reports back to the field.
#include <gtest/gtest.h>

#include "FieldPopupsMain.h"
#include "app/AppFixture.h"
#include "lib/Pro.h"
#include "mc/McParts.h"
#include "pop/LogPop.h"
#include "pop/MenuPop.h"
#include "pop/PhotoGetPop.h"
#include "pop/TutorialPops.h"
#include "pop/WarpPop.h"
#include "runtime/Library.h"

using namespace apptest;

namespace {

// The popups are attached to a scene whose chrome is four empty clips that carry only names, and
// the callbacks do nothing but record. Members are destroyed in reverse order, so loop goes before
// the popups its function uses, and app goes last.
struct FieldPopupsRig : ::testing::Test {
    HeadlessApp app{quietHost(), 3};
    std::shared_ptr<rt::MovieClip> scene = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> layout = std::make_shared<rt::MovieClip>();
    FieldPopupsMain popups;
    rt::Handle loop;
    int footerClosed = 0, warpYes = 0, photoClosed = 0;
    std::vector<std::pair<int, int>> tutorialEnds;

    void SetUp() override {
        app.frames(40);
        // The order of the names is the display order: header 0, footer 1, left band 2, right band
        // 3. The tests compare positions relative to these pieces, since each popup put into the
        // layout shifts the indexes above it.
        for (const char* name : {"_headerMC", "_footerMC", "_bandLeftMC", "_bandRightMC"}) {
            auto piece = std::make_shared<rt::MovieClip>();
            piece->setName(name);
            layout->addChild(piece);
        }
        scene->addChild(layout);
        app.main().addChild(scene);
        // The layout is filled and on the stage before attaching, so the chrome can be found by
        // name. The callbacks are given by position: footer closed, warp yes, photo closed,
        // tutorial ended.
        popups.attach(*scene, 1, 1,
                      {[this] { ++footerClosed; }, [this] { ++warpYes; }, [this] { ++photoClosed; },
                       [this](int which, int step) { tutorialEnds.emplace_back(which, step); }});
        // Stands in for the field's own frame loop. The popups are stepped only through these two
        // calls, so waiting for frames without them would not advance what they drive.
        loop = app.runtime().onFrame([this] {
            popups.play_loop();
            popups.photoLoop();
        });
    }
    void TearDown() override { popups._remove(); }

    // Index within the layout, where a higher number is drawn nearer the front.
    int depth(const char* name) const { return layout->childIndex(layout->childByName(name).get()); }
    int depth(const rt::DisplayObject& d) const { return layout->childIndex(&d); }
    // Presses the centre of the object's bounds: x 100 with width 50 is pressed at 125. The point
    // is taken once, so the object should have stopped moving. Press and release are put in
    // separate frames so that each is handled in its own.
    void tap(const rt::DisplayObject& d) {
        const rt::Rect b = d.getBounds(nullptr);
        const rt::Point at{b.x + b.width / 2, b.y + b.height / 2};
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, {static_cast<int>(at.x), static_cast<int>(at.y)});
        app.frames(1);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, {static_cast<int>(at.x), static_cast<int>(at.y)});
        app.frames(2);
    }
    // Tests the condition before each frame, so one that already holds costs no frames. It is
    // evaluated many times and once more for the result, so it must not change anything. The limit
    // turns a condition that never comes into a failure instead of a hang.
    bool until(const std::function<bool()>& done, int limit = 1500) {
        for (int n = 0; n < limit && !done(); ++n) app.frames(1);
        return done();
    }
};

TEST_F(FieldPopupsRig, PopupsSitUnderTheBandsAndTutorialsUnderTheChromeTheyPointAt) {
    EXPECT_LT(depth(*popups.log()), depth("_bandLeftMC"));
    EXPECT_GT(depth(*popups.log()), depth("_footerMC"));
    popups.openWarp(3, "MAP", true);
    EXPECT_LT(depth(*popups.warp()), depth("_bandLeftMC"));
    popups.openTutorial(FieldPopups::TUTORIAL);
    popups.openTutorial(FieldPopups::SUB_TUTORIAL);
    EXPECT_TRUE(popups.hasSubTutorial());
    // Read after both tutorials are in, because each insertion moves the pieces above it. The
    // header starts at 0, for example, and has something at header - 1 only once a popup has been
    // put beneath it.
    const int footer = depth("_footerMC"), header = depth("_headerMC");
    EXPECT_TRUE(std::dynamic_pointer_cast<TutorialPop>(layout->childAt(footer - 1))) << "directly under the footer";
    EXPECT_TRUE(std::dynamic_pointer_cast<SubTutorialPop>(layout->childAt(header - 1))) << "directly under the header";
    popups.hideMenu();
    EXPECT_FALSE(popups.menu()->visible());
}

TEST_F(FieldPopupsRig, FooterWarpAndPhotoReportBackThroughTheirCallbacks) {
    popups.openFooter(FieldPopups::POP_FOTTER_LOG);
    EXPECT_EQ(popups.log()->getIsStat(), 1);
    // The count is checked with no frame in between, so closing the log must report back within
    // the call.
    EXPECT_TRUE(popups.closeFooter(FieldPopups::POP_FOTTER_LOG));
    EXPECT_EQ(footerClosed, 1);

    popups.openWarp(3, "MAP", true);
    auto yes = mc::findDeep(*popups.warp(), "_yesBtn");
    // The state is 1 from the start of the opening, so it alone does not show that the popup has
    // landed. Waiting for the clip to stop as well keeps the tap from hitting a button still in
    // motion.
    ASSERT_TRUE(until([&] { return popups.warp()->getIsStat() > 0 && !popups.warp()->isPlaying(); }));
    tap(*yes);
    EXPECT_EQ(warpYes, 1);
    popups.closeWarpAndMap();
    EXPECT_EQ(popups.warp()->getIsStat(), 0);
    EXPECT_FALSE(popups.warp()->visible());

    popups.startPhotoGet(2);
    ASSERT_TRUE(popups.photoGet());
    // The log and the warp popup were placed under the left band earlier, so the place directly
    // beneath the band is above both.
    EXPECT_EQ(depth(*popups.photoGet()), depth("_bandLeftMC") - 1) << "over every other popup";
    // The close button is tapped only once the popup has reached its waiting part. The zero count
    // after this shows that getting there does not itself report a close.
    ASSERT_TRUE(until([&] { return popups.photoGet()->getPopPartFlg() == PhotoGetPop::PART_TAIKI; }));
    EXPECT_EQ(photoClosed, 0);
    tap(*mc::findDeep(*popups.photoGet(), "_closeBtn"));
    EXPECT_EQ(photoClosed, 1);
}

TEST_F(FieldPopupsRig, TheTownTutorialsOkLeavesTheFieldFreeToWalkWhileItsFingerPoints) {
    popups.openTutorial(FieldPopups::SUB_TUTORIAL);
    auto pop = std::dynamic_pointer_cast<SubTutorialPop>(layout->childAt(depth("_headerMC") - 1));
    ASSERT_TRUE(pop);
    auto ok = mc::findDeep(*pop, "_okBtn");
    ASSERT_TRUE(until([&] { return ok->visible(); }));
    // Takes the object hit at a point in the field and climbs through its parents. Finding the
    // popup among them means a press there would land on the popup and not on the field.
    const auto covered = [&] {
        for (auto d = app.runtime().stage().hitTest({320, 700}); d;
             d = d->parent() ? d->parent()->shared_from_this() : nullptr)
            if (d == pop) return true;
        return false;
    };
    EXPECT_TRUE(covered()) << "the backdrop holds the field while the page shows";
    tap(*ok);
    // Compares the whole list, so a second report of the same ending would fail as well as a wrong
    // step.
    ASSERT_EQ(tutorialEnds, (std::vector<std::pair<int, int>>{{FieldPopups::SUB_TUTORIAL, 0}}));
    EXPECT_FALSE(covered()) << "a press on the field reaches the field";
    EXPECT_TRUE(mc::findDeep(*pop, "_fingerTapMC")->visible());
}

// A teaching page's finger stands over the button the page's words name, on each page: the
// buttons are the field's own header and footer, laid out as the field lays them.
TEST_F(FieldPopupsRig, EachTutorialPagesFingerPointsAtTheButtonItNames) {
    auto& lib = app.runtime().library();
    auto header = lib.createClip("FieldHeader"), footer = lib.createClip("FieldFooter");
    ASSERT_TRUE(header && footer);
    // Header and footer are added to the scene and not to the layout, so the layout indexes used
    // to find the tutorials stay as they were.
    footer->setY(1040);
    scene->addChild(header);
    scene->addChild(footer);
    const auto spanOf = [](const rt::DisplayObject& d) { return d.getBounds(nullptr); };
    // Returns an assertion result so that a failure names the finger and the distances. The finger
    // must be visible, its centre must lie within the button's width, and its nearer edge must be
    // close to the button.
    const auto over = [&](const char* finger, const rt::Container& pop, const rt::DisplayObject& button) {
        const auto f = mc::findDeep(pop, finger);
        if (!f || !f->visible()) return testing::AssertionFailure() << finger << " is not shown";
        const rt::Rect fb = spanOf(*f), bb = spanOf(button);
        const double x = fb.x + fb.width / 2;
        if (x < bb.x || x > bb.x + bb.width)
            return testing::AssertionFailure()
                   << finger << " at x " << x << ", the button spans " << bb.x << " to " << bb.x + bb.width;
        // Its tip just short of the button, above or below: not hidden under it, not far off.
        const double gap = std::max(bb.y - fb.bottom(), fb.y - bb.bottom());
        // With a button from 1040 to 1100 and a finger ending at 1030, the two differences are 10
        // and a large negative number, and the larger, 10, is the gap. Overlap makes it negative:
        // up to 12 px is allowed, 20 px fails.
        if (gap < -12 || gap > 60)
            return testing::AssertionFailure() << finger << " lies " << gap << " px from the button, above or below";
        return testing::AssertionSuccess();
    };

    popups.openTutorial(FieldPopups::SUB_TUTORIAL);
    auto sub = std::dynamic_pointer_cast<SubTutorialPop>(layout->childAt(depth("_headerMC") - 1));
    ASSERT_TRUE(sub);
    ASSERT_TRUE(until([&] { return mc::findDeep(*sub, "_okBtn")->visible(); }));
    EXPECT_TRUE(over("_fingerTapMC", *sub, *mc::findDeep(*header, "_mapBtn"))) << "the page names the map button";
    EXPECT_FALSE(mc::findDeep(*sub, "_fingerSlideMC")->visible());

    app.main().pro->setStageSelectNo(2);  // the walk switch and the hint are taught in the second episode
    popups.openTutorial(FieldPopups::TUTORIAL);
    auto walk = std::dynamic_pointer_cast<TutorialPop>(layout->childAt(depth("_footerMC") - 1));
    ASSERT_TRUE(walk);
    auto ok = mc::findDeep(*walk, "_okBtn");
    // Waits for the finger as well as the button, since the OK button being visible does not say
    // which page is showing.
    ASSERT_TRUE(until([&] { return ok->visible() && mc::findDeep(*walk, "_fingerSpeedMC")->visible(); }));
    EXPECT_TRUE(over("_fingerSpeedMC", *walk, *mc::findDeep(*footer, "_dashBtn"))) << "page 2: the walk switch";
    tap(*ok);
    ASSERT_TRUE(until([&] { return mc::findDeep(*walk, "_fingerHintMC")->visible(); }));
    EXPECT_TRUE(over("_fingerHintMC", *walk, *mc::findDeep(*footer, "_hintBtn"))) << "page 3: the hint";
    // The walk finger has to go when the hint finger comes, or two buttons would be pointed at
    // together.
    EXPECT_FALSE(mc::findDeep(*walk, "_fingerSpeedMC")->visible());
}

}  // namespace
