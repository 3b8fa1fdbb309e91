#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Display.h"
#include "runtime/Stage.h"

using namespace rt;

namespace {

std::shared_ptr<Shape> box(double w, double h, double x = 0, double y = 0) {
    auto s = std::make_shared<Shape>();
    s->fillRect({x, y, w, h}, Color::rgb(0xffffff));
    return s;
}

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

}  // namespace

TEST(Display, AddingMovesBetweenParentsAndReorders) {
    auto a = std::make_shared<Container>(), b = std::make_shared<Container>();
    auto c1 = box(1, 1), c2 = box(1, 1), c3 = box(1, 1);
    a->addChild(c1);
    a->addChild(c2);
    a->addChild(c3);
    a->addChild(c1);  // already a child: to the top
    EXPECT_EQ(a->childIndex(c1.get()), 2);
    EXPECT_EQ(a->childIndex(c2.get()), 0);

    b->addChildAt(c1, 0);  // from another parent: moves
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(c1->parent(), b.get());

    a->addChildAt(c1, 1);
    EXPECT_EQ(a->childAt(1), c1);
    a->setChildIndex(c3.get(), 0);
    EXPECT_EQ(a->childAt(0), c3);
    a->setChildIndex(c3.get(), 99);  // clamped to the top
    EXPECT_EQ(a->childAt(2), c3);

    // A container cannot be put inside its own subtree.
    b->addChild(a);
    a->addChild(b);
    EXPECT_EQ(b->parent(), nullptr);

    a->removeChild(c2.get());
    EXPECT_EQ(c2->parent(), nullptr);
    EXPECT_EQ(a->childIndex(c2.get()), -1);
}

TEST(Display, ChildrenOutlivingTheirParentSeeNoParent) {
    auto child = box(1, 1);
    {
        auto p = std::make_shared<Container>();
        p->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    child->setX(3);  // detached: nothing to mark, nothing to crash
}

TEST(Display, BoundsWithScaleAndRotation) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Container>();
    auto inner = box(100, 50);
    outer->addChild(inner);
    stage->addChild(outer);
    outer->setPosition(10, 20);
    outer->setScale(2);
    inner->setPosition(5, 0);

    expectRect(inner->getBounds(inner.get()), 0, 0, 100, 50);
    expectRect(inner->getBounds(outer.get()), 5, 0, 100, 50);
    expectRect(inner->getBounds(nullptr), 20, 20, 200, 100);
    expectRect(outer->getBounds(outer.get()), 5, 0, 100, 50);
    EXPECT_NEAR(outer->width(), 200, 1e-9);

    inner->setRotation(90);  // (x, y) -> (-y, x): the box now hangs to the left of its origin
    expectRect(inner->getBounds(outer.get()), -45, 0, 50, 100);
    EXPECT_NEAR(inner->width(), 50, 1e-9);
    EXPECT_NEAR(inner->height(), 100, 1e-9);

    const Point g = inner->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 20, 1e-9);  // 10 + 2 * 5
    EXPECT_NEAR(g.y, 40, 1e-9);  // 20 + 2 * 10
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // A clip rectangle limits the bounds of the subtree.
    outer->setClipRect(Rect{0, 0, 20, 20});
    expectRect(outer->getBounds(outer.get()), 0, 0, 5, 20);
}

TEST(Display, WidthAndHeightSettersScale) {
    auto c = std::make_shared<Container>();
    auto b = box(40, 10, -20, 0);
    c->addChild(b);
    c->setWidth(80);
    EXPECT_NEAR(c->scaleX(), 2, 1e-9);
    EXPECT_NEAR(c->width(), 80, 1e-9);
    c->setHeight(5);
    EXPECT_NEAR(c->scaleY(), 0.5, 1e-9);

    // Back from nothing: a zero scale still lets the width be set.
    c->setScaleX(0);
    EXPECT_EQ(c->width(), 0);
    c->setWidth(20);
    EXPECT_NEAR(c->width(), 20, 1e-9);

    // Empty content has no width to scale.
    auto empty = std::make_shared<Container>();
    empty->setWidth(50);
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST(Display, VisibleChangesMarkTheStageOnlyWhenTheyChangeSomething) {
    auto stage = std::make_shared<Stage>();
    auto s = box(10, 10);
    stage->addChild(s);
    auto count = stage->changeCount();
    s->setX(5);
    EXPECT_GT(stage->changeCount(), count);
    count = stage->changeCount();
    s->setX(5);
    s->setVisible(true);
    EXPECT_EQ(stage->changeCount(), count);

    auto bmp = std::make_shared<Bitmap>();
    stage->overlay()->addChild(bmp);  // the overlay belongs to the stage too
    EXPECT_EQ(bmp->stage(), stage.get());
    count = stage->changeCount();
    bmp->setData(std::make_shared<BitmapData>(4, 4));
    EXPECT_GT(stage->changeCount(), count);

    count = stage->changeCount();
    stage->removeChild(s.get());
    EXPECT_GT(stage->changeCount(), count);
    count = stage->changeCount();
    s->setAlpha(0.5);  // no longer on the stage
    EXPECT_EQ(stage->changeCount(), count);
}

TEST(Display, ColourTransformsConcatenateWithOffsets) {
    ColorTransform parent;
    parent.redMultiplier = 0.5;
    parent.redOffset = 100;
    parent.alphaMultiplier = 0.5;
    ColorTransform child;
    child.redMultiplier = 0.5;
    child.redOffset = 40;
    child.alphaMultiplier = 0.4;
    child.alphaOffset = 10;

    // The child applies first: (v * 0.5 + 40) * 0.5 + 100.
    const ColorTransform c = parent.concat(child);
    EXPECT_DOUBLE_EQ(c.redMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(c.redOffset, 120);
    EXPECT_DOUBLE_EQ(c.alphaMultiplier, 0.2);
    EXPECT_DOUBLE_EQ(c.alphaOffset, 5);
    const double v = 200;
    EXPECT_DOUBLE_EQ(v * c.redMultiplier + c.redOffset, (v * 0.5 + 40) * 0.5 + 100);

    // Opacity is the alpha multiplier, kept when a transform is set.
    auto s = box(1, 1);
    s->setColorTransform(child);
    EXPECT_DOUBLE_EQ(s->alpha(), 0.4);
    s->setAlpha(1);
    EXPECT_DOUBLE_EQ(s->colorTransform().redOffset, 40);
}

TEST(BitmapData, PixelsAndPngRoundTrip) {
    BitmapData b(3, 2, Color::rgb(0x102030, 255));
    EXPECT_EQ(b.pixel(2, 1), Color::rgb(0x102030));
    const auto v = b.version();
    b.setPixel(1, 1, Color{1, 2, 3, 4});
    EXPECT_GT(b.version(), v);
    EXPECT_EQ(b.pixel(-1, 0), (Color{0, 0, 0, 0}));  // outside: transparent

    const std::string path = ::testing::TempDir() + "/bitmap-roundtrip.png";
    ASSERT_TRUE(b.savePng(path));
    auto back = BitmapData::loadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), b.pixels());
    EXPECT_EQ(BitmapData::loadPng(path + ".missing"), nullptr);

    back->dispose();
    EXPECT_TRUE(back->disposed());
    EXPECT_EQ(Bitmap(back).contentBounds().width, 0);
}

TEST(BitmapData, OpaquePicturesAndOtherFormatsLoadAsRgba) {
    // A picture without an alpha channel comes back opaque; one that the PNG reader
    // declines (here a BMP under the picture's name) goes through the general loader.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(rgb);
    const std::uint8_t colours[] = {10, 20, 30, 200, 100, 50};
    std::memcpy(rgb->pixels, colours, sizeof colours);
    const std::string png = ::testing::TempDir() + "/bitmap-rgb.png", bmp = ::testing::TempDir() + "/bitmap-bmp.png";
    ASSERT_EQ(IMG_SavePNG(rgb, png.c_str()), 0);
    ASSERT_EQ(SDL_SaveBMP(rgb, bmp.c_str()), 0);
    SDL_FreeSurface(rgb);
    const std::vector<std::uint8_t> expected{10, 20, 30, 255, 200, 100, 50, 255};
    for (const std::string& path : {png, bmp}) {
        auto back = BitmapData::loadPng(path);
        ASSERT_TRUE(back) << path;
        EXPECT_EQ(back->width(), 2);
        EXPECT_EQ(back->pixels(), expected) << path;
    }
}

TEST(Display, ShapePenRunsJoinUntilMovedOrRestyledAndClearForgetsAll) {
    Shape s;
    Shape::LineStyle pen;
    pen.thickness = 4;
    s.lineTo({5, 5});  // no pen yet: nothing is drawn, but the pen moves
    EXPECT_TRUE(s.strokes().empty());
    s.lineStyle(pen);
    s.lineTo({10, 5});
    s.lineTo({10, 20});
    s.moveTo({30, 30});
    s.lineTo({40, 30});
    s.lineStyle(pen);
    s.lineTo({40, 40});
    ASSERT_EQ(s.strokes().size(), 3u);
    EXPECT_EQ(s.strokes()[0].points, (std::vector<Point>{{5, 5}, {10, 5}, {10, 20}}));
    EXPECT_EQ(s.strokes()[2].points, (std::vector<Point>{{40, 30}, {40, 40}}));
    expectRect(s.contentBounds(), 3, 3, 39, 39);
    EXPECT_TRUE(s.hitTestContent({11.5, 12}));  // within half the width of a segment
    EXPECT_FALSE(s.hitTestContent({12.5, 12}));

    s.beginFill(Color::rgb(0xff0000));
    s.drawEllipse({100, 100, 70, 30});
    s.endFill();
    pen.thickness = 0;
    s.lineStyle(pen);
    s.drawEllipse({0, 0, 10, 10});  // neither fill nor outline: nothing
    ASSERT_EQ(s.ellipses().size(), 1u);
    EXPECT_TRUE(s.hitTestContent({135, 115}));
    EXPECT_FALSE(s.hitTestContent({101, 101}));  // the box's corner lies outside the ellipse

    s.clear();
    EXPECT_TRUE(s.strokes().empty());
    EXPECT_TRUE(s.ellipses().empty());
    expectRect(s.contentBounds(), 0, 0, 0, 0);
}
