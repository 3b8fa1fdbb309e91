// Screenshots of small trees on the headless host, checked by sampling pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Renderer.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"
#include "runtime/host/HeadlessHost.h"

using namespace rt;

namespace {

// Channels are 0 or 255, so two different colours here lie 255 apart in at least one channel, far
// beyond the tolerance of near().
constexpr Color kRed = Color::rgb(0xff0000);
constexpr Color kGreen = Color::rgb(0x00ff00);
constexpr Color kBlue = Color::rgb(0x0000ff);
constexpr Color kWhite = Color::rgb(0xffffff);
constexpr Color kBlack = Color::rgb(0x000000);

HeadlessHost::Options options(PixelSize drawable) {
    HeadlessHost::Options o;
    o.drawable = drawable;
    return o;
}

// Member order matters: the renderer is built from the host's, so the host is declared first and
// destroyed last. The stage's drawable size is set in the constructor body, once all members
// exist, and must match the host's for positions to come out right.
struct Scene {
    explicit Scene(PixelSize drawable = {640, 1120}) : host(options(drawable)) { stage->setDrawableSize(drawable); }
    HeadlessHost host;
    Renderer renderer{host.renderer()};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();

    // Can be called repeatedly on one scene; a later shot shows what changed in the tree since the
    // last.
    std::shared_ptr<BitmapData> shot() {
        renderer.draw(*stage);
        return renderer.readPixels();
    }
};

// The rectangle is in the shape's own coordinates, so the shape itself stays at position 0, 0
// until a test moves it. Radius 0 gives square corners.
std::shared_ptr<Shape> box(Rect r, Color c, double radius = 0) {
    auto s = std::make_shared<Shape>();
    s->fillRect(r, c, radius);
    return s;
}

std::shared_ptr<Bitmap> picture(int w, int h, Color c) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, c));
}

::testing::AssertionResult near(Color got, Color want, int tolerance = 3) {
    // Works on ints, so the difference may be negative before abs. With the default tolerance a
    // channel of 127 passes for a wanted 128 and 124 does not. Alpha is not compared.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r) << ","
               << int(want.g) << "," << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

struct Sample {
    const char* what;
    int x, y;
    Color want;
};

// EXPECT rather than ASSERT, so one run reports all the wrong samples. Positions are pixels of the
// shot, not stage units.
void expectSamples(const BitmapData& shot, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples)
        EXPECT_TRUE(near(shot.pixel(s.x, s.y), s.want)) << s.what << " at " << s.x << "," << s.y;
}

}  // namespace

TEST(Renderer, DrawsATreeWithItsTransformsColoursAndClips) {
    // The default drawable equals the stage size, so stage coordinates and shot pixels agree one
    // to one throughout this test.
    Scene sc;
    auto& st = *sc.stage;

    auto bmp = picture(40, 40, kRed);
    bmp->setPosition(20, 20);
    st.addChild(bmp);

    st.addChild(box({100, 20, 40, 40}, kBlue));

    // Rotated 90 degrees clockwise about its origin: local (x, y) lands on (300 - y, 100 + x).
    auto turned = std::make_shared<Container>();
    turned->setPosition(300, 100);
    turned->setRotation(90);
    // By that formula the 60 x 20 box covers x 280 to 300 and y 100 to 160. Pixel (290, 150) is
    // inside it, while (330, 110) would be green if the rotation were lost.
    turned->addChild(box({0, 0, 60, 20}, kGreen));
    st.addChild(turned);

    // Half of grey plus 100 red: the offset pass adds what colour modulation cannot.
    auto tinted = picture(20, 20, Color::rgb(0x646464));
    tinted->setPosition(20, 100);
    // Grey 0x64 is 100: red becomes 100 * 0.5 + 100 = 150 (0x96), green and blue 50 (0x32).
    ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0.5;
    ct.redOffset = 100;
    tinted->setColorTransform(ct);
    st.addChild(tinted);

    // Only the clip's 30 x 30 of a 60 x 60 square shows.
    auto clipped = std::make_shared<Container>();
    clipped->setPosition(400, 20);
    // The clip is in the container's own coordinates, so it shows 400 to 430 across and 20 to 50
    // down. The sample at (445, 45) lies inside the white square but outside the clip.
    clipped->setClipRect(Rect{0, 0, 30, 30});
    clipped->addChild(box({0, 0, 60, 60}, kWhite));
    st.addChild(clipped);

    // Opacity multiplies down the tree.
    auto faded = std::make_shared<Container>();
    faded->setAlpha(0.5);
    faded->setPosition(20, 200);
    auto half = box({0, 0, 40, 40}, kWhite);
    faded->addChild(half);
    auto quarter = box({50, 0, 40, 40}, kWhite);
    // 0.5 from the parent times 0.5 here leaves a quarter of white on black, about 64 (0x40); its
    // sibling gets 128 (0x80).
    quarter->setAlpha(0.5);
    faded->addChild(quarter);
    st.addChild(faded);

    // Hidden and fully transparent subtrees draw nothing.
    auto hidden = box({200, 200, 40, 40}, kWhite);
    hidden->setVisible(false);
    st.addChild(hidden);
    auto clear = std::make_shared<Container>();
    // The child keeps its own full opacity, so it is the parent's zero that has to hide it.
    clear->setAlpha(0);
    clear->addChild(box({300, 200, 40, 40}, kWhite));
    st.addChild(clear);

    // The overlay lies above everything on the stage, whatever was added later.
    st.overlay()->addChild(box({500, 300, 40, 40}, kBlue));
    // Same place as the blue overlay box and added after it; plain drawing in order of addition
    // would show red.
    st.addChild(box({500, 300, 40, 40}, kRed));

    const auto shot = sc.shot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 640);
    ASSERT_EQ(shot->height(), 1120);
    expectSamples(*shot, {
                             {"bitmap", 30, 30, kRed},
                             {"beside the bitmap", 70, 70, kBlack},
                             {"shape", 120, 40, kBlue},
                             {"rotated child", 290, 150, kGreen},
                             {"where it would lie unrotated", 330, 110, kBlack},
                             {"colour transform with offset", 30, 110, Color::rgb(0x963232)},
                             {"inside the clip", 410, 30, kWhite},
                             {"outside the clip", 445, 45, kBlack},
                             {"alpha 0.5", 40, 220, Color::rgb(0x808080)},
                             {"alpha 0.5 x 0.5", 90, 220, Color::rgb(0x404040)},
                             {"invisible", 220, 220, kBlack},
                             {"alpha 0", 320, 220, kBlack},
                             {"overlay", 520, 320, kBlue},
                         });
}

TEST(Renderer, ColourOffsetsAndStrongMultipliersAreExact) {
    struct Case {
        const char* what;
        Color picture;
        ColorTransform ct;
        Color want;
    };
    ColorTransform lighten;  // buttons and the after story lighten by adding a share of white
    // 0.15 * 255 = 38.25, so channels 100, 50 and 200 come out near 138, 88 and 238.
    lighten.redOffset = lighten.greenOffset = lighten.blueOffset = 0.15 * 255;
    ColorTransform plate;
    // Adds 204: 32 becomes 236, and 240 would become 444, which has to stop at 255 rather than
    // wrap round.
    plate.redOffset = plate.greenOffset = plate.blueOffset = 0.8 * 255;
    ColorTransform brighter;
    brighter.redMultiplier = brighter.greenMultiplier = brighter.blueMultiplier = 1.5;
    ColorTransform darker;  // folded into the multiplier where the renderer cannot subtract: exact on white
    darker.redOffset = darker.greenOffset = darker.blueOffset = -100;
    // The offset is added before opacity applies: (100 + 38.25) * 0.5 is about 69 over black.
    // Adding it at full strength after the fade would give 88.
    ColorTransform halfLit = lighten;
    halfLit.alphaMultiplier = 0.5;
    const Case cases[] = {
        {"lighten 0.15", Color::rgb(0x6432c8), lighten, Color{138, 88, 238, 255}},
        {"plate 0.8", Color::rgb(0x202020), plate, Color{236, 236, 236, 255}},
        {"offset saturates", Color::rgb(0xf0f0f0), plate, kWhite},
        {"multiplier 1.5", Color::rgb(0x646464), brighter, Color::rgb(0x969696)},
        {"negative offset", kWhite, darker, Color{155, 155, 155, 255}},
        {"offset at half opacity", Color::rgb(0x646464), halfLit, Color{69, 69, 69, 255}},
    };
    for (const Case& c : cases) {
        // A scene of its own for each case, so the sampled pixel blends one picture with the black
        // stage and nothing from the case before.
        Scene sc;
        auto b = picture(16, 16, c.picture);
        b->setColorTransform(c.ct);
        sc.stage->addChild(b);
        EXPECT_TRUE(near(sc.shot()->pixel(8, 8), c.want)) << c.what;
    }
}

TEST(Renderer, RoundedCornersLeaveTheCornerOpen) {
    Scene sc;
    sc.stage->addChild(box({10, 10, 100, 100}, kWhite, 30));
    const auto shot = sc.shot();
    // The box spans 10 to 110 and the first corner's arc has its centre at (40, 40) with radius
    // 30. Pixel (12, 12) is about 40 away, so it stays black; (22, 22) is about 25 away, so it is
    // filled.
    expectSamples(*shot, {
                             {"corner", 12, 12, kBlack},
                             {"centre", 60, 60, kWhite},
                             {"middle of an edge", 60, 11, kWhite},
                             {"inside the arc", 22, 22, kWhite},
                             {"far corner", 108, 108, kBlack},
                         });
}

// Pens on a black stage: caps, the three joints, a layer that scales its lines, and an
// ellipse filled in one colour and outlined in another.
TEST(Renderer, LinesFollowTheirPenAndEllipsesTheirFillAndOutline) {
    Scene sc;
    // Thickness 10 reaches 5 pixels to either side of the path. A right-angled mitre needs a limit
    // of just 1.41, so 255 never cuts one back here.
    auto pen = [](Shape::Caps caps, Shape::Joints joints = Shape::Joints::Round) {
        Shape::LineStyle p;
        p.thickness = 10;
        p.color = kRed;
        p.caps = caps;
        p.joints = joints;
        p.miterLimit = 255;
        return p;
    };
    // Needs at least one point, since the first is read unconditionally to start the path; the
    // rest become segments. The style is set before any of them so that it applies to all.
    auto line = [&](std::initializer_list<Point> pts, const Shape::LineStyle& p) {
        auto s = std::make_shared<Shape>();
        s->lineStyle(p);
        s->moveTo(*pts.begin());
        for (auto it = pts.begin() + 1; it != pts.end(); ++it) s->lineTo(*it);
        sc.stage->addChild(s);
    };
    // The three ends lie at x = 120. A round cap of radius 5 covers (123, 20) but not (124, 24),
    // which is over 6 away; a square cap runs on to 125; with no cap, 122 is already black.
    line({{20, 20}, {120, 20}}, pen(Shape::Caps::Round));
    line({{20, 60}, {120, 60}}, pen(Shape::Caps::Square));
    line({{20, 100}, {120, 100}}, pen(Shape::Caps::None));
    // The outer corner of this joint is at (265, 15), so a mitre covers (264, 16). The same turn
    // 100 further right is cut along the diagonal from (360, 15) to (365, 20), which keeps (362,
    // 18) and drops (364, 16). The rounded one keeps what lies within 5 of its corner point.
    line({{200, 20}, {260, 20}, {260, 80}}, pen(Shape::Caps::None, Shape::Joints::Miter));
    line({{300, 20}, {360, 20}, {360, 80}}, pen(Shape::Caps::None, Shape::Joints::Bevel));
    line({{400, 20}, {460, 20}, {460, 80}}, pen(Shape::Caps::None, Shape::Joints::Round));

    auto scaled = std::make_shared<Container>();
    // Scaling applies to thickness as well as position: 4 becomes 8, and the line at y = 100 lands
    // on 200, covering 196 to 204. Hence red at 203 and black at 205.
    scaled->setScale(2);
    auto thin = std::make_shared<Shape>();
    Shape::LineStyle p = pen(Shape::Caps::None);
    p.thickness = 4;
    thin->lineStyle(p);
    thin->moveTo({10, 100});
    thin->lineTo({60, 100});
    scaled->addChild(thin);
    sc.stage->addChild(scaled);

    auto mark = std::make_shared<Shape>();
    // An outline of 6 straddles the edge, 3 in and 3 out. The ellipse's left end is at x = 300, so
    // red runs from 297 to 303 there: 298 and 301 are rim, 295 is bare stage.
    Shape::LineStyle rim;
    rim.thickness = 6;
    rim.color = kRed;
    mark->lineStyle(rim);
    mark->beginFill(kBlue);
    mark->drawEllipse({300, 300, 70, 30});
    mark->endFill();
    sc.stage->addChild(mark);

    const auto shot = sc.shot();
    expectSamples(*shot, {
                             {"along a line", 70, 23, kRed},
                             {"beside a line", 70, 27, kBlack},
                             {"round cap", 123, 20, kRed},
                             {"round cap leaves its corner", 124, 24, kBlack},
                             {"square cap", 124, 64, kRed},
                             {"no cap ends flat", 122, 100, kBlack},
                             {"mitre reaches the corner", 264, 16, kRed},
                             {"bevel fills the wedge", 362, 18, kRed},
                             {"bevel's corner open", 364, 16, kBlack},
                             {"round joint's arc", 463, 17, kRed},
                             {"round joint's corner open", 464, 16, kBlack},
                             {"scaled line is 8 px", 70, 203, kRed},
                             {"and no more", 70, 205, kBlack},
                             {"ellipse inside", 335, 315, kBlue},
                             {"ellipse outline on the edge", 301, 315, kRed},
                             {"outline's outer reach", 298, 315, kRed},
                             {"beyond the outline", 295, 315, kBlack},
                             {"box corner outside the ellipse", 304, 303, kBlack},
                         });
}

TEST(Renderer, TheStageFitsTheDrawableWithBlackBeyondIt) {
    // The stage is scaled to fit and centred. In 640 x 1270 the scale is 1 and the spare 150 rows
    // split into bands of 75; in 840 x 1120 the bands are 100 wide at the sides; 320 x 560 halves
    // everything, so the blue square at 200 starts at 100.
    struct Case {
        PixelSize drawable;
        Sample samples[4];
    };
    // The stage filled white, and backdrops reaching 50 past its left and top edges.
    const Case cases[] = {
        {{640, 1270},
         {{"above", 320, 5, kBlack},
          {"top band backdrop", 320, 70, kRed},
          {"stage top", 320, 76, kWhite},
          {"bottom band", 320, 1266, kBlack}}},
        {{840, 1120},
         {{"left band backdrop", 95, 500, kRed},
          {"stage left", 102, 500, kWhite},
          {"stage right", 737, 500, kWhite},
          {"right band", 742, 500, kBlack}}},
        {{320, 560},
         {{"scaled stage", 5, 5, kWhite},
          {"scaled centre", 160, 280, kWhite},
          {"last pixel", 319, 559, kWhite},
          {"scaled square", 101, 101, kBlue}}},
    };
    for (const Case& c : cases) {
        Scene sc(c.drawable);
        // Starts 50 before the stage and is 1220 long, which is 50 + 1120 + 50. With a top band of
        // 75 the backdrops reach from row 25 to 75: row 70 is red and row 5 stays black.
        sc.stage->addChild(box({-50, -50, 50, 1220}, kRed));
        sc.stage->addChild(box({-50, -50, 740, 50}, kRed));
        // Added after the backdrops and before the blue square, since later children cover earlier
        // ones.
        sc.stage->addChild(box({0, 0, Stage::kWidth, Stage::kHeight}, kWhite));
        sc.stage->addChild(box({200, 200, 10, 10}, kBlue));
        const auto shot = sc.shot();
        ASSERT_EQ(shot->width(), c.drawable.width);
        ASSERT_EQ(shot->height(), c.drawable.height);
        for (const Sample& s : c.samples)
            EXPECT_TRUE(near(shot->pixel(s.x, s.y), s.want))
                << c.drawable.width << "x" << c.drawable.height << ": " << s.what;
    }
}

TEST(Renderer, ChangedPixelsReachTheScreenAndTexturesOutliveNothing) {
    // Declared outside the block so that it outlives the first scene, and with it the renderer
    // that made a texture for it.
    auto data = std::make_shared<BitmapData>(8, 8, kRed);
    {
        Scene sc;
        sc.stage->addChild(std::make_shared<Bitmap>(data));
        EXPECT_TRUE(near(sc.shot()->pixel(4, 4), kRed));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) data->setPixel(x, y, kGreen);
        // The same scene and picture object are drawn again, so writing pixels has to mark the
        // texture as out of date; a renderer that kept its first copy would still show red.
        EXPECT_TRUE(near(sc.shot()->pixel(4, 4), kGreen));
    }
    // The picture outlived its renderer; a new one shows it afresh.
    Scene again;
    again.stage->addChild(std::make_shared<Bitmap>(data));
    EXPECT_TRUE(near(again.shot()->pixel(4, 4), kGreen));
    // A disposed picture shows nothing.
    data->dispose();
    // The bitmap is still a child of the stage when its data is disposed, so drawing has to cope
    // with a picture that has no content.
    EXPECT_TRUE(near(again.shot()->pixel(4, 4), kBlack));
}

TEST(Renderer, APictureFromAFileIsHeldOnceItsTextureIsMade) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("mirel-held-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(BitmapData(8, 8, kBlue).savePng(path.string()));
    auto fromFile = BitmapData::loadPng(path.string());
    auto inMemory = std::make_shared<BitmapData>(8, 8, kRed);
    ASSERT_TRUE(fromFile);
    // A copy taken before the first draw, to compare with what is decoded again later.
    const auto decoded = fromFile->pixels();
    Scene sc;
    sc.stage->addChild(std::make_shared<Bitmap>(fromFile));
    auto second = std::make_shared<Bitmap>(inMemory);
    // Moved clear of the first picture so both are drawn side by side and neither hides the other.
    second->setX(20);
    sc.stage->addChild(second);
    const auto first = sc.shot();
    EXPECT_TRUE(near(first->pixel(4, 4), kBlue));
    // Pixels that came from a file can be decoded again, so drawing may drop them; the picture
    // made in memory has no other source and keeps its 8 * 8 * 4 = 256 bytes.
    EXPECT_EQ(fromFile->bytesHeld(), 0U) << "the texture holds the file's picture";
    EXPECT_EQ(inMemory->bytesHeld(), 8U * 8 * 4) << "a picture made in memory keeps its pixels";

    // Asked for, the pixels come back as they were; a change in memory is kept and shown.
    EXPECT_EQ(fromFile->pixels(), decoded);
    // Drops the pixels that the call above brought back, so the next read has to fetch them from
    // the file once more.
    fromFile->releasePixels();
    EXPECT_TRUE(near(fromFile->pixel(3, 3), kBlue));
    // From here the file no longer matches the picture, so its pixels must survive the next draw
    // even though it was loaded from a file.
    fromFile->setPixel(4, 4, kGreen);
    EXPECT_TRUE(near(sc.shot()->pixel(4, 4), kGreen));
    EXPECT_TRUE(near(fromFile->pixel(4, 4), kGreen)) << "changed pixels are never dropped for the file's";

    // A new renderer shows a released picture afresh, even with its file gone (as empty).
    auto other = BitmapData::loadPng(path.string());
    Scene once;
    once.stage->addChild(std::make_shared<Bitmap>(other));
    EXPECT_TRUE(near(once.shot()->pixel(4, 4), kBlue));
    std::filesystem::remove(path);
    Scene later;
    later.stage->addChild(std::make_shared<Bitmap>(other));
    EXPECT_TRUE(near(later.shot()->pixel(4, 4), kBlack));
    // With the file gone the buffer still has its full size, so code that indexes by width and
    // height stays within it.
    EXPECT_EQ(other->pixels().size(), 8U * 8 * 4);
}

TEST(Renderer, ScreenshotsAreWrittenAsPng) {
    Scene sc(PixelSize{320, 560});
    sc.stage->addChild(box({0, 0, 100, 100}, kBlue));
    // Drawn directly rather than through shot(), because saveScreenshot writes what the last draw
    // left.
    sc.renderer.draw(*sc.stage);
    const auto path = std::filesystem::temp_directory_path() / ("mirel-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(sc.renderer.saveScreenshot(path.string()));
    // Read back with SDL_image rather than the runtime's own loader, so a mistake shared by its
    // writer and reader would show. The size expected is the drawable's, not the stage's.
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 320);
    EXPECT_EQ(loaded->h, 560);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);

    // A renderer made from null stays usable: it reports null and false instead of touching SDL.
    Renderer none(nullptr);
    EXPECT_EQ(none.readPixels(), nullptr);
    EXPECT_FALSE(none.saveScreenshot(path.string()));
}

TEST(Renderer, TextIsDrawnAtTheDevicePixelScale) {
    // Registered fonts are shared by the whole process, so the test clears them at both ends to
    // keep its font apart from other tests.
    Fonts::clear();
    Fonts::registerFamily("_ゴシック", std::string(MIREL_TEST_APP_DIR) + "/fonts/MTLmr3m.ttf");
    // Adds 1 for each pixel more than half lit. Red alone is enough, since the text is white on
    // black.
    auto inked = [](const BitmapData& shot) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) n += shot.pixel(x, y).r > 128;
        return n;
    };
    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.size = 40;
    f.color = kWhite;
    field->setDefaultFormat(f);
    field->setFieldSize(300, 60);
    field->setText("ヨル");

    // Counts partly covered edge pixels, leaving out the near-black ground and the near-white
    // inside of the strokes.
    auto grey = [](const BitmapData& shot) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const int v = shot.pixel(x, y).r;
                n += v > 40 && v < 215;
            }
        return n;
    };

    Scene small(PixelSize{320, 560});  // half scale
    small.stage->addChild(field);
    const auto smallShot = small.shot();
    // Measured before the same field is added to the second stage, so that move cannot affect the
    // small figures.
    const int inkHalf = inked(*smallShot), greyHalf = grey(*smallShot);
    // Also makes sure the font produced something, because the ratios below divide by this count.
    EXPECT_GT(inkHalf, 50);

    Scene big(PixelSize{1280, 2240});  // double scale
    big.stage->addChild(field);
    const auto shot = big.shot();
    // Four times the size gives about four times the edge but sixteen times the area, so the grey
    // share should drop to about a quarter. A small raster stretched up would keep its share or
    // increase it, which the 0.75 limit rejects.
    const int inkDouble = inked(*shot), greyDouble = grey(*shot);
    // Four times the scale on each axis: about sixteen times the ink...
    EXPECT_GT(inkDouble, inkHalf * 12);
    EXPECT_LT(inkDouble, inkHalf * 20);
    // ...from a raster of that size: its edges are a smaller share than the small text's,
    // where a magnified raster would smear them wider.
    EXPECT_LT(double(greyDouble) / inkDouble, 0.75 * greyHalf / inkHalf);

    // A new text shows at once.
    field->setText("");
    EXPECT_EQ(inked(*big.shot()), 0);
    Fonts::clear();
}

TEST(Renderer, TheRuntimeRedrawsOnlyWhatChangedAndFollowsAResize) {
    auto owned = std::make_unique<HeadlessHost>(options({640, 1120}));
    // Taken before ownership passes to the runtime, which keeps the object alive; the reference is
    // valid as long as `rt` is.
    HeadlessHost& host = *owned;
    Runtime::Options o;
    o.renderer = std::make_unique<Renderer>(host.renderer());
    Runtime rt(std::move(owned), std::move(o));
    auto square = box({0, 0, 20, 20}, kWhite);
    rt.stage().addChild(square);

    EXPECT_TRUE(rt.draw());
    // The result tells whether a frame was drawn, which is how the test sees that idle frames are
    // skipped.
    EXPECT_FALSE(rt.draw());  // a still stage is not drawn again
    EXPECT_FALSE(rt.draw());
    square->setX(100);
    EXPECT_TRUE(rt.draw());
    EXPECT_TRUE(near(rt.renderer()->readPixels()->pixel(110, 10), kWhite));
    // A change drawn early for a read-back is still shown by the next draw.
    square->setX(150);
    EXPECT_TRUE(near(rt.renderer()->readPixels()->pixel(160, 10), kWhite));
    // True although the read-back already showed the move; the false after it shows that the
    // change is then settled.
    EXPECT_TRUE(rt.draw());
    EXPECT_FALSE(rt.draw());

    host.resize({840, 1120});
    // The new size is picked up by the tick, which also draws, so the read-back below needs no
    // separate draw().
    rt.tick();
    const auto shot = rt.renderer()->readPixels();
    ASSERT_EQ(shot->width(), 840);
    // The square is at stage x = 150 and the side band is (840 - 640) / 2 = 100 wide, so it now
    // covers 250 to 270. Pixel 160, where it stood before the resize, must be cleared to black.
    EXPECT_TRUE(near(shot->pixel(260, 10), kWhite));  // 100 to the right: the stage is centred
    EXPECT_TRUE(near(shot->pixel(160, 10), kBlack));
}

// Each change to a tree drawn at a device scale that is not whole, with bands beside the
// stage, is drawn by damage and compared with the whole tree drawn afresh; changes to a
// small part redraw a small part.
TEST(Renderer, DrawingByDamageMatchesAWholeRedrawAfterEveryKindOfChange) {
    Fonts::clear();
    Fonts::registerFamily("_ゴシック", std::string(MIREL_TEST_APP_DIR) + "/fonts/MTLmr3m.ttf");
    // The scale comes from the height, 1225 / 1120; the stage is then 700 pixels wide and each
    // band 80. Edges fall between pixels, so damage rounded the wrong way leaves a visible seam.
    Scene sc(PixelSize{860, 1225});  // 1.09375 device pixels a design pixel, bands left and right
    Stage& stage = *sc.stage;

    // A gradient rather than a flat colour, so a patch redrawn one source pixel off differs from
    // its surroundings. The largest value, 63 * 4 = 252, still fits a byte.
    auto ground = std::make_shared<BitmapData>(64, 64, kBlack);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ground->setPixel(x, y, Color{std::uint8_t(x * 4), std::uint8_t(y * 4), 90, 255});
    auto back = std::make_shared<Bitmap>(ground);
    back->setScale(10);
    back->setX(-40);  // reaches into the band on the left
    stage.addChild(back);

    auto group = std::make_shared<Container>();
    group->setPosition(200, 300);
    group->setRotation(15);
    // Partly transparent, so a damaged area has to be cleared and rebuilt from the bottom up;
    // drawing it again over the old frame would blend it twice.
    auto rounded = box({0, 0, 120, 80}, Color{200, 40, 40, 200}, 16);
    auto pen = std::make_shared<Shape>();
    Shape::LineStyle thick;
    thick.thickness = 9;
    thick.color = kWhite;
    // Mitred tips reach beyond the points of the path, so damage measured from the points alone
    // would leave tips behind.
    thick.joints = Shape::Joints::Miter;
    pen->lineStyle(thick);
    pen->moveTo({10, 100});
    pen->lineTo({60, 140});
    pen->lineTo({110, 100});
    pen->beginFill(kGreen);
    pen->drawEllipse({130, 20, 50, 30});
    group->addChild(rounded);
    group->addChild(pen);
    stage.addChild(group);

    auto sprite = picture(40, 40, kBlue);
    sprite->setPosition(420, 520);
    stage.addChild(sprite);

    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.size = 28;
    f.color = kWhite;
    field->setDefaultFormat(f);
    field->setFieldSize(260, 50);
    field->setText("夜の時計屋");
    auto label = std::make_shared<Container>();
    label->addChild(field);
    label->setPosition(100, 700);
    stage.addChild(label);

    auto window = std::make_shared<Container>();
    window->setPosition(360, 820);
    // The slider covers 100 to 220 in here and the clip ends at 160, so damage has to be worked
    // out from what is visible as well as from the child's size.
    window->setClipRect(Rect{0, 0, 160, 100});
    auto slider = picture(120, 60, kRed);
    slider->setPosition(100, 20);  // half outside the clip
    window->addChild(slider);
    stage.addChild(window);

    auto veil = box({0, 0, 200, 120}, Color{255, 255, 255, 120});
    veil->setPosition(300, 60);
    stage.overlay()->addChild(veil);

    // The changes run in order and build on one another, so moving or removing one alters the
    // state the later ones start from. `small` also demands that less than a quarter of the frame
    // is redrawn.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool small;  // a small part of the frame is drawn again
    };
    // Filled by one step and read by a later one, so it has to live outside both lambdas.
    std::shared_ptr<Container> parked;
    const std::vector<Step> steps{
        {"a picture moves", [&] { sprite->setX(470); }, true},
        {"a picture scales", [&] { sprite->setScale(1.7); }, true},
        {"a group turns", [&] { group->setRotation(-20); }, true},
        {"a group moves, then a child of it changes",
         [&] {
             // Two changes before one draw: the damage has to cover where the group was, where it
             // is now and the child that faded on the way.
             group->setY(380);
             rounded->setAlpha(0.5);
         },
         true},
        {"a child of the moved group changes again", [&] { pen->setX(12); }, true},
        {"a colour offset lightens",
         [&] {
             sprite->setColorTransform({1, 1, 1, 1, 120, 60, 0, 0});
         },
         true},
        {"a colour offset darkens",
         [&] {
             sprite->setColorTransform({1, 1, 1, 1, -80, -80, 0, 0});
         },
         true},
        {"a group fades", [&] { group->setAlpha(0.3); }, true},
        {"a group hides", [&] { group->setVisible(false); }, true},
        {"a group shows", [&] { group->setVisible(true); }, true},
        {"a child goes in below the others", [&] { stage.addChildAt(picture(30, 30, kGreen), 1); }, true},
        {"a child comes out", [&] { stage.removeChild(sprite.get()); }, true},
        {"a child comes back on top", [&] { stage.addChild(sprite); }, true},
        {"children swap", [&] { stage.setChildIndex(group.get(), stage.numChildren() - 1); }, true},
        {"pixels change in place",
         [&] {
             // Written straight into the data without telling the bitmap, so the renderer has to
             // notice the change through the picture itself.
             for (int y = 0; y < 20; ++y) sprite->data()->setPixel(5, y, kWhite);
         },
         true},
        {"a picture is swapped", [&] { sprite->setData(std::make_shared<BitmapData>(10, 70, kRed)); }, true},
        {"a text changes", [&] { field->setText("ヨルテミア"); }, true},
        {"a text grows", [&] { label->setScale(1.6); }, true},
        {"a text grows on", [&] { label->setScale(1.9); }, true},
        {"a shape is drawn again",
         [&] {
             // Clearing removes the old lines and ellipse, so the area they covered is damaged
             // along with the smaller new box.
             pen->clear();
             pen->fillRect({0, 0, 30, 30}, kRed, 6);
         },
         true},
        {"a clipped child moves out and in", [&] { slider->setX(-50); }, true},
        {"a clip grows",
         [&] {
             // The slider is at -50 by now and was cut off at 0; the wider clip uncovers its left
             // part although the slider itself has not changed.
             window->setClipRect(Rect{-60, -10, 240, 120});
         },
         true},
        {"the overlay moves", [&] { veil->setPosition(260, 980); }, true},
        {"a group leaves, changes while away and comes back",
         [&] {
             // Away from the stage the group can change without any effect on the frame, which is
             // what the next step does. When it returns it must show its new state, not the one
             // last drawn.
             parked = window;
             stage.removeChild(window.get());
         },
         true},
        {"...", [&] { slider->setX(10); }, false},
        {"...", [&] { stage.addChild(parked); }, true},
        {"the background changes", [&] { stage.setBackgroundColor(Color::rgb(0x203040)); }, false},
        {"the ground moves across the frame", [&] { back->setX(-10); }, false},
    };

    // The first draw sets up the complete frame that the first step's damage is drawn onto.
    sc.renderer.draw(stage);
    const double frameArea = 860.0 * 1225.0;
    for (const Step& step : steps) {
        step.change();
        sc.renderer.draw(stage);
        // Read before drawWhole runs, so it holds what the draw by damage left behind.
        const auto damaged = sc.renderer.readPixels();
        const auto whole = sc.renderer.drawWhole(stage);
        ASSERT_TRUE(damaged && whole);
        // Compared exactly, with no tolerance, since even a slight difference at the edge of a
        // region would show as a seam.
        int differ = 0;
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x) differ += damaged->pixel(x, y) == whole->pixel(x, y) ? 0 : 1;
        EXPECT_EQ(differ, 0) << step.what;
        if (step.small) {
            // Overlapping regions are counted twice, which can only make the limit stricter. The
            // frame has 1,053,500 pixels, so a small step has to stay under 263,375.
            double drawn = 0;
            for (const Rect& r : sc.renderer.lastRegions()) drawn += r.width * r.height;
            EXPECT_LT(drawn, frameArea / 4) << step.what;
        }
    }

    // Nothing changed: nothing is drawn. A resize draws the whole frame.
    EXPECT_FALSE(sc.renderer.draw(stage));
    // The scale stays 1.09375 but the 80 pixel bands are gone, so the stage shifts sideways and no
    // part of the old frame can be kept.
    stage.setDrawableSize({700, 1225});
    EXPECT_TRUE(sc.renderer.draw(stage));
    ASSERT_EQ(sc.renderer.lastRegions().size(), 1U);
    EXPECT_EQ(sc.renderer.lastRegions()[0], (Rect{0, 0, 700, 1225}));
    Fonts::clear();
}
