#include <gtest/gtest.h>

#include "runtime/ClipData.h"
#include "runtime/FakeHost.h"
#include "runtime/Library.h"
#include "runtime/MovieClip.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"

using namespace rt;
using K = FrameAction::Kind;

namespace {

KeyFrame key(int frame) {
    KeyFrame k;
    k.frame = frame;
    return k;
}

// The loading cover: closes over frames 2..10, holds on 11, opens over 11..18 and goes.
std::shared_ptr<ClipSymbol> coverSymbol() {
    auto s = std::make_shared<ClipSymbol>();
    s->name = "Cover";
    s->frames = 18;
    s->labels = {{"closed", 10}, {"open", 11}};
    Layer shade;
    shade.name = "shade";
    KeyFrame k1 = key(1);
    k1.rect = std::make_pair(Rect{0, 0, 640, 1120}, Color::rgb(0x000000));
    k1.alpha = 0;
    KeyFrame k2 = key(2);
    k2.tween = true;
    KeyFrame k10 = key(10);
    k10.alpha = 1;
    KeyFrame k11 = key(11);
    k11.tween = true;
    KeyFrame k18 = key(18);
    k18.alpha = 0;
    shade.keys = {k1, k2, k10, k11, k18};
    s->layers = {shade};
    s->actions[1] = {{K::Stop}, {K::Hide}, {K::MoveTo, -3000, 0}};
    s->actions[2] = {{K::Show}, {K::MoveTo, 320, 560}};
    s->actions[18] = {{K::Stop}, {K::RemoveSelf}};
    return s;
}

struct Fixture : ::testing::Test {
    test::FakeHost* host = nullptr;
    std::unique_ptr<Runtime> rtm;
    Fixture() {
        auto h = std::make_unique<test::FakeHost>();
        host = h.get();
        Runtime::Options o;
        o.frameRate = 10;  // a frame each 100 ms
        rtm = std::make_unique<Runtime>(std::move(h), std::move(o));
        rtm->tick();  // frame 0 runs at once
    }
    void frame() {
        host->now += 100;
        rtm->tick();
    }
};

using MovieClipTest = Fixture;

}  // namespace

TEST_F(MovieClipTest, LoadingCoverPlaysThroughAndRemovesItself) {
    auto clip = std::make_shared<MovieClip>(coverSymbol(), nullptr);
    rtm->stage().addChild(clip);
    // Frame 1's actions ran when it was made.
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->x(), -3000);
    auto shade = clip->child<Shape>("shade");
    ASSERT_TRUE(shade);

    frame();
    EXPECT_EQ(clip->currentFrame(), 1);  // stopped

    clip->gotoAndPlay(2);  // acts at once
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->x(), 320);
    EXPECT_EQ(clip->y(), 560);

    std::vector<int> seen;
    Handle h = rtm->onFrame([&] { seen.push_back(clip->currentFrame()); });
    for (int i = 0; i < 8; ++i) frame();
    // Timelines move before frame callbacks: the 8th frame after the request shows frame 10.
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(clip->currentLabel(), "closed");
    EXPECT_EQ(clip->currentFrameLabel(), "closed");
    EXPECT_DOUBLE_EQ(shade->alpha(), 1);

    frame();
    frame();  // 12: half a frame in the opening tween
    EXPECT_EQ(clip->currentFrameLabel(), "");
    EXPECT_EQ(clip->currentLabel(), "open");
    EXPECT_NEAR(shade->alpha(), 1 - 1.0 / 7, 1e-9);
    EXPECT_EQ(clip->child<Shape>("shade"), shade);  // the same child all along

    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(clip->currentFrame(), 18);
    EXPECT_EQ(clip->parent(), nullptr);  // removed itself in its own action
    EXPECT_FALSE(clip->isPlaying());
    frame();
    EXPECT_EQ(clip->currentFrame(), 18);  // off the stage: no longer advances
}

TEST_F(MovieClipTest, TweensInterpolateBetweenKeys) {
    auto clip = std::make_shared<MovieClip>(coverSymbol(), nullptr);
    auto shade = clip->child<Shape>("shade");
    clip->gotoAndStop(6);  // 4 of 8 frames from 2 to 10
    EXPECT_NEAR(shade->alpha(), 0.5, 1e-9);
    clip->gotoAndStop("open");
    EXPECT_EQ(clip->currentFrame(), 11);
    EXPECT_DOUBLE_EQ(shade->alpha(), 1);
    clip->gotoAndStop("nowhere");  // logged, nothing moves
    EXPECT_EQ(clip->currentFrame(), 11);
}

TEST_F(MovieClipTest, CodeFrameScriptsAndWrapping) {
    auto clip = std::make_shared<MovieClip>();
    EXPECT_EQ(clip->totalFrames(), 1);
    std::vector<int> calls;
    clip->addFrameScript(1, [&] { calls.push_back(1); });
    clip->addFrameScript(3, [&] { calls.push_back(3); });
    EXPECT_EQ(clip->totalFrames(), 3);  // a script makes its frame exist
    rtm->stage().addChild(clip);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(calls, (std::vector<int>{3, 1}));  // 2, 3, 1 (wrapped), 2
    EXPECT_EQ(clip->currentFrame(), 2);

    // A goto to the frame shown changes nothing; nextFrame and prevFrame stop.
    calls.clear();
    clip->gotoAndPlay(2);
    EXPECT_TRUE(calls.empty());
    clip->nextFrame();
    EXPECT_EQ(calls, (std::vector<int>{3}));
    EXPECT_FALSE(clip->isPlaying());
    clip->nextFrame();  // no wrap
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 2);

    // A script that removes the clip and replaces itself runs safely.
    clip->addFrameScript(3, [&, c = clip.get()] {
        c->removeFromParent();
        c->addFrameScript(3, {});
    });
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(clip->totalFrames(), 1);
}

TEST_F(MovieClipTest, StopAllReachesNestedClipsAndOnlyStageClipsAdvance) {
    auto outer = std::make_shared<MovieClip>();
    auto inner = std::make_shared<MovieClip>();
    outer->addFrameScript(5, [] {});
    inner->addFrameScript(5, [] {});
    outer->addChild(inner);
    frame();
    EXPECT_EQ(inner->currentFrame(), 1);  // not on the stage
    rtm->stage().overlay()->addChild(outer);
    frame();
    EXPECT_EQ(inner->currentFrame(), 2);
    EXPECT_EQ(outer->currentFrame(), 2);
    outer->stopAll();
    frame();
    EXPECT_EQ(inner->currentFrame(), 2);
    outer->playAll();
    frame();
    EXPECT_EQ(inner->currentFrame(), 3);
}

TEST_F(MovieClipTest, ActionLoopsAreCutAndJumpsEndTheOldFramesActions) {
    auto s = std::make_shared<ClipSymbol>();
    s->name = "Loop";
    s->frames = 4;
    s->actions[2] = {{K::GotoAndPlay, 0, 0, 3}, {K::Hide}};  // the hide belongs to frame 2: skipped
    s->actions[3] = {{K::GotoAndPlay, 0, 0, 2}};             // 2 -> 3 -> 2 ... forever
    auto clip = std::make_shared<MovieClip>(s, nullptr);
    clip->gotoAndPlay(2);
    EXPECT_TRUE(clip->visible());
    EXPECT_GE(clip->currentFrame(), 2);
}

TEST(MovieClipLayers, KeysPlaceReplaceAndEndChildrenInLayerOrder) {
    Library lib("/nonexistent");
    auto inner = std::make_shared<ClipSymbol>();
    inner->name = "Inner";
    inner->frames = 5;
    lib.addSymbol(inner);

    auto s = std::make_shared<ClipSymbol>();
    s->name = "Scene";
    s->frames = 6;
    Layer bottom, top;
    bottom.name = "bottom";
    top.name = "top";
    KeyFrame b1 = key(1);
    b1.group = true;
    KeyFrame b4 = key(4);
    b4.empty = true;
    KeyFrame b5 = key(5);
    b5.rect = std::make_pair(Rect{0, 0, 10, 10}, Color::rgb(0xff0000));
    b5.x = 7;
    bottom.keys = {b1, b4, b5};
    KeyFrame t1 = key(1);
    t1.clip = "Inner";
    t1.gotoFrame = 3;
    t1.x = 5;
    KeyFrame t2 = key(2);
    t2.y = 9;
    top.keys = {t1, t2};
    s->layers = {bottom, top};
    lib.addSymbol(s);

    auto clip = lib.createClip("Scene");
    ASSERT_TRUE(clip);
    auto nested = clip->child<MovieClip>("top");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->symbolName(), "Inner");
    EXPECT_EQ(nested->currentFrame(), 3);
    EXPECT_FALSE(nested->isPlaying());
    EXPECT_EQ(clip->childIndex(clip->childByName("bottom").get()), 0);

    auto mine = std::make_shared<Shape>();  // added by code: stays on top
    clip->addChild(mine);
    clip->gotoAndStop(2);
    EXPECT_EQ(nested->x(), 5);  // kept from the key before
    EXPECT_EQ(nested->y(), 9);
    nested->setX(50);  // code moves a timeline child that the keys no longer change
    clip->gotoAndStop(3);
    EXPECT_EQ(nested->x(), 50);

    clip->gotoAndStop(4);
    EXPECT_EQ(clip->childByName("bottom"), nullptr);
    clip->gotoAndStop(5);
    auto rect = clip->child<Shape>("bottom");
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x(), 7);
    EXPECT_EQ(clip->childIndex(rect.get()), 0);  // back under the top layer
    EXPECT_EQ(clip->childAt(clip->numChildren() - 1), mine);

    clip->removeChild(nested.get());  // taken off by code: it stays off
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->childByName("top"), nullptr);

    clip->gotoAndStop(1);  // the group again, a fresh one
    EXPECT_EQ(clip->childByName("bottom")->kind(), DisplayKind::Container);
    EXPECT_EQ(lib.createClip("Missing"), nullptr);
}
