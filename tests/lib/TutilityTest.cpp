/*
 * Checks helpers that act on display objects: switching off taps for a clip, stopping and playing
 * the clips of a whole tree, and narrowing a text into its field. The trees are built in code,
 * while the text case needs the packaged fonts, since it depends on measured widths.
 */
#include <gtest/gtest.h>

#include "lib/Tutility.h"
#include "runtime/MovieClip.h"
#include "support/TestRuntime.h"

namespace {

std::shared_ptr<rt::MovieClip> clipOfFrames(int frames) {
    auto c = std::make_shared<rt::MovieClip>();
    // The empty scripts give the clip its length. For 1 the loop adds none, which leaves a
    // single-frame clip.
    for (int f = 2; f <= frames; ++f) c->addFrameScript(f, [] {});
    return c;
}

}  // namespace

TEST(Tutility, DisabledClipLetsTapsFallThroughWhateverItsChildrenSay) {
    TestRuntime app;
    auto lower = std::make_shared<rt::Shape>();
    lower->fillRect({0, 0, 100, 100}, rt::Color::rgb(0));
    auto upper = std::make_shared<rt::MovieClip>();
    auto face = std::make_shared<rt::Shape>();
    face->fillRect({0, 0, 100, 100}, rt::Color::rgb(0xFFFFFF));
    upper->addChild(face);
    app.stage().addChild(lower);
    app.stage().addChild(upper);
    EXPECT_EQ(app.stage().hitTest({50, 50}), face);
    Tutility::toEnabled(*upper, false);
    EXPECT_EQ(app.stage().hitTest({50, 50}), lower);
    // The face keeps its own setting, so enabling the clip again restores the earlier state
    // without having to remember it for the children.
    EXPECT_TRUE(face->mouseEnabled());
    Tutility::toEnabled(*upper, true);
    EXPECT_EQ(app.stage().hitTest({50, 50}), face);
}

TEST(Tutility, StopsAndPlaysClipsAtAnyDepthBelowPlainContainers) {
    auto root = std::make_shared<rt::Container>();
    auto group = std::make_shared<rt::Container>();
    auto deep = clipOfFrames(5);
    auto nested = clipOfFrames(3);
    // A plain container stands between the root and the first clip, and the second clip sits
    // inside the first, so the walk has to pass through both kinds. The shape added next has no
    // timeline to stop.
    root->addChild(group);
    group->addChild(deep);
    deep->addChild(nested);
    root->addChild(std::make_shared<rt::Shape>());
    Tutility::_stopAllClips(*root);
    EXPECT_FALSE(deep->isPlaying());
    EXPECT_FALSE(nested->isPlaying());

    deep->gotoAndStop(3);
    Tutility::_playAllClips(*root);
    EXPECT_TRUE(deep->isPlaying());
    EXPECT_TRUE(nested->isPlaying());
    deep->advanceTimeline();
    EXPECT_EQ(deep->currentFrame(), 4);  // on from the chosen frame

    auto lone = clipOfFrames(1);
    // The object passed in is stopped too, not just what lies below it.
    Tutility::_stopAllClips(*lone);
    EXPECT_FALSE(lone->isPlaying());
    EXPECT_DOUBLE_EQ(Utility::_abs2pt(3, 5), 2);
    EXPECT_DOUBLE_EQ(Utility::_abs2pt(5, 3), 2);
    EXPECT_DOUBLE_EQ(Utility::_abs2pt(-2, 2), 4);
}

#include "runtime/Text.h"

// A name longer than its plate is narrowed into the plate and stays centred on it; a short
// one afterwards gets its full width and place back.
TEST(Tutility, LongNamesAreNarrowedIntoTheirPlateAndShortOnesRestored) {
    // Registered fonts are shared by the process, hence the clear() at the end of the test.
    ASSERT_TRUE(rt::Fonts::registerPackageFonts(MIREL_TEST_APP_DIR));
    rt::TextField name;
    rt::TextFormat f;
    f.size = 22;
    f.align = rt::TextFormat::Align::Center;
    name.setDefaultFormat(f);
    name.setFieldSize(160, 32);
    name.setX(20);
    const struct {
        const char* text;
        bool narrowed;
    } cases[] = {{"ツッパリの不良少年たち", true}, {"店主", false}, {"品のある少女と母親と", true}, {"由香", false}};
    for (const auto& c : cases) {
        name.setText(c.text);
        Tutility::fitTextWidth(name);
        // textWidth() does not include the scale, so the product is the width on screen. A text
        // 200 wide would need a scale of 0.8; its box is then 128 wide and must move from x 20 to
        // 36 to keep the centre at 100.
        const double shown = name.textWidth() * name.scaleX();
        if (c.narrowed) {
            EXPECT_LT(name.scaleX(), 1.0) << c.text;
            EXPECT_NEAR(shown, 160, 0.5) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(name.scaleX(), 1.0) << c.text;
            EXPECT_DOUBLE_EQ(name.x(), 20) << c.text;
        }
        // The box's centre stays where the plate's centre is.
        EXPECT_NEAR(name.x() + 80 * name.scaleX(), 100, 0.01) << c.text;
    }
    rt::Fonts::clear();
}
