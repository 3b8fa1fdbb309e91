// The package's faces: family names, glyph coverage for the game's punctuation,
// drawing and the behaviour with no font at all.

#include "TextTestSupport.h"
#include "runtime/FakeHost.h"
#include "runtime/Runtime.h"

using namespace rt;
using texttest::TextTest;

namespace {

// The base fixture registers the package faces once for the suite and clears them after its last
// test, so the registry is shared between the cases. Two of them empty it with Fonts::clear() and
// then fill it again themselves; a case that cleared it and stopped there would leave later ones
// without glyphs.
class FontsTest : public TextTest {};

TextFormat face(const char* family, double size = 24, bool bold = false) {
    TextFormat f;
    f.font = family;
    f.size = size;
    f.bold = bold;
    return f;
}

}  // namespace

TEST_F(FontsTest, TheRoundedGothicHasEveryMarkTheStoriesUse) {
    const char* marks[] = {"、", "。", "，", "．", "・",     "：", "；", "？", "！", "ー", "〜", "…", "‥", "「",
                           "」", "『", "』", "（", "）",     "【", "】", "〈", "〉", "《", "》", "①", "②", "③",
                           "④",  "⑤",  "⑥",  "⑦",  "⑧",      "→",  "←",  "↑",  "↓",  "★",  "☆",  "♪", "×", "％",
                           "＃", "＊", "々", "※",  "\u3000", "ヴ", "ぁ", "ゃ", "ッ", "ヶ", "〇"};
    for (const char* m : marks) EXPECT_TRUE(Fonts::hasGlyphs(m, "_ゴシック")) << m;
    EXPECT_TRUE(Fonts::hasGlyphs("Episode #09\t\r", "Klee"));  // line ends and tabs need no glyph
    // One uncovered character is enough for false: the face has あ, but the emoji after it fails
    // the whole string.
    EXPECT_FALSE(Fonts::hasGlyphs("あ😀", "_ゴシック"));
    EXPECT_FALSE(Fonts::hasGlyphs("♡", "_ゴシック"));
}

TEST_F(FontsTest, FamilyNamesMapToThePackageFaces) {
    const std::string latin = "Episode #01";
    // Maruberi is the reference width. Exact equality holds only if the other names end up at the
    // same face and size.
    const double gothic = Fonts::measure(latin, face("Maruberi")).width;
    EXPECT_EQ(Fonts::measure(latin, face("_ゴシック")).width, gothic);
    EXPECT_EQ(Fonts::measure(latin, face("no such face")).width, gothic);  // the default
    EXPECT_NE(Fonts::measure(latin, face("Klee")).width, gothic);
    EXPECT_NE(Fonts::measure(latin, face("Klee")).lineHeight, Fonts::measure(latin, face("Maruberi")).lineHeight);

    const auto m = Fonts::measure("あ", face("_ゴシック", 28));
    EXPECT_GT(m.ascent, 0);
    EXPECT_GT(m.descent, 0);
    EXPECT_GE(m.lineHeight, m.ascent);
}

TEST_F(FontsTest, RasterisesInTheRunsColourAtThePixelScale) {
    TextRun run;
    run.utf8 = "あい";
    run.format = face("_ゴシック", 24);
    run.format.color = Color::rgb(0xFF2010, 128);
    const auto one = Fonts::rasterize(run, 1);
    const auto two = Fonts::rasterize(run, 2);
    ASSERT_TRUE(one && two);
    // Bitmap sides are whole pixels, so doubling a rounded size can miss slightly: a width of 48.3
    // rounded up is 49, doubled 98, while 96.6 rounds up to 97.
    EXPECT_NEAR(two->width(), 2 * one->width(), 2);
    EXPECT_NEAR(two->height(), 2 * one->height(), 2);
    EXPECT_NEAR(one->width(), Fonts::measure(run.utf8, run.format).width, 1);

    // Counts the pixels with any alpha and finds the highest one, checking on the way that soft
    // edges differ in alpha alone and keep the run's exact RGB.
    auto ink = [](const BitmapData& b) {
        int covered = 0, maxAlpha = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const Color c = b.pixel(x, y);
                if (c.a == 0) continue;
                ++covered;
                maxAlpha = std::max(maxAlpha, int{c.a});
                EXPECT_EQ(c.rgbValue(), 0xFF2010u);
            }
        return std::pair{covered, maxAlpha};
    };
    const auto [covered, maxAlpha] = ink(*one);
    EXPECT_GT(covered, 50);
    EXPECT_GE(maxAlpha, 120);  // full coverage times the colour's alpha
    // Coverage can only scale the colour's alpha of 128 down, so nothing may exceed it.
    EXPECT_LE(maxAlpha, 128);

    run.format.bold = true;
    const auto bold = Fonts::rasterize(run, 1);
    ASSERT_TRUE(bold);
    EXPECT_GT(ink(*bold).first, covered);

    // Empty text yields null, not a bitmap of no size, so callers have to test the result.
    run.utf8.clear();
    EXPECT_EQ(Fonts::rasterize(run, 1), nullptr);
}

TEST_F(FontsTest, WithNoFontTextStillTakesRoom) {
    Fonts::clear();
    auto f = field(24, 60, 100);
    f->setWordWrap(true);
    f->setText("あいうえお");
    EXPECT_GT(f->textWidth(), 0);
    EXPECT_LE(f->textWidth(), 60);
    EXPECT_GT(f->numLines(), 1);
    EXPECT_GT(f->textHeight(), 0);
    EXPECT_FALSE(Fonts::hasGlyphs("あ", "_ゴシック"));
    TextRun run;
    run.utf8 = "あ";
    EXPECT_EQ(Fonts::rasterize(run, 1), nullptr);

    // Registering again lays out the field anew with the real face.
    ASSERT_TRUE(Fonts::registerPackageFonts(MIREL_TEST_APP_DIR));
    // The field was not set again after the registration. At about 24 a kana, two fit in 60 and a
    // third does not, so the widest line is あい.
    EXPECT_EQ(f->textWidth(), Fonts::measure("あい", f->defaultFormat()).width);
    EXPECT_FALSE(Fonts::registerPackageFonts("/nonexistent"));
}

TEST_F(FontsTest, TheRuntimeRegistersThePackageFaces) {
    Fonts::clear();
    // Proves that the faces from the suite's set-up are gone, so the glyphs found below must come
    // from constructing the Runtime.
    ASSERT_FALSE(Fonts::hasGlyphs("あ", "_ゴシック"));
    Runtime::Options options;
    options.appDir = MIREL_TEST_APP_DIR;
    Runtime runtime(std::make_unique<test::FakeHost>(), std::move(options));
    EXPECT_TRUE(Fonts::hasGlyphs("あ", "_ゴシック"));
    EXPECT_TRUE(Fonts::hasGlyphs("あ", "Klee"));
}
