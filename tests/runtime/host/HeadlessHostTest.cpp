/*
 * Checks the headless host by itself, with no Runtime around it. Time stands still until a test
 * waits or advances it, and injected input sits in a queue until it is polled. Drawing goes to an
 * SDL texture whose size follows the drawable, or is left out altogether. Requests to the outside,
 * such as opening an address, are kept for the test to read back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/host/HeadlessHost.h"

using namespace rt;
using Kind = HostEvent::Kind;

namespace {

HeadlessHost::Options sized(PixelSize drawable, bool draw = true) {
    HeadlessHost::Options o;
    o.drawable = drawable;
    o.draw = draw;
    return o;
}

// The host draws into a texture set as the render target, so the size of that texture is the size
// of the frame.
PixelSize targetSize(SDL_Renderer* r) {
    PixelSize s;
    SDL_QueryTexture(SDL_GetRenderTarget(r), nullptr, nullptr, &s.width, &s.height);
    return s;
}

}  // namespace

TEST(HeadlessHost, ClocksMoveOnlyWhenWaitingOrAdvanced) {
    HeadlessHost h({});
    const auto wall0 = h.wallClockMs();
    EXPECT_EQ(h.nowMs(), 0);
    EXPECT_EQ(h.nowMs(), 0);  // asking does not move it

    // Takes a point in time, not a length, and carries both clocks along; advanceClock below takes
    // a length, so 33 + 1000 gives 1033.
    h.waitUntil(33);
    EXPECT_EQ(h.nowMs(), 33);
    EXPECT_EQ(h.wallClockMs(), wall0 + 33);
    h.waitUntil(10);  // the past: no step back
    EXPECT_EQ(h.nowMs(), 33);

    h.advanceClock(1000);
    EXPECT_EQ(h.nowMs(), 1033);
    h.setWallClockMs(5);  // the wall clock alone
    EXPECT_EQ(h.nowMs(), 1033);
    EXPECT_EQ(h.wallClockMs(), 5);
}

TEST(HeadlessHost, InjectedEventsComeOutInOrderAndCutAWaitShort) {
    HeadlessHost h({});
    h.injectPointer(Kind::PointerDown, {10, 20});
    h.inject({Kind::TextInput, {}, "あ"});
    h.injectPointer(Kind::PointerUp, {11, 21});

    h.waitUntil(500);  // something is pending, as a real host would wake at once
    EXPECT_EQ(h.nowMs(), 0);

    std::vector<HostEvent> out;
    h.pollEvents(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::PointerDown);
    EXPECT_EQ(out[0].pos, (PixelPoint{10, 20}));
    EXPECT_EQ(out[1].text, "あ");
    EXPECT_EQ(out[2].kind, Kind::PointerUp);

    out.clear();
    h.pollEvents(out);
    EXPECT_TRUE(out.empty());
    // The first poll emptied the queue, so the same wait now runs its full length.
    h.waitUntil(500);
    EXPECT_EQ(h.nowMs(), 500);
}

TEST(HeadlessHost, ResizeChangesTheFrameAndTellsTheRuntime) {
    HeadlessHost h(sized({640, 1120}));
    SDL_Renderer* r = h.renderer();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(targetSize(r), (PixelSize{640, 1120}));

    h.resize({840, 1120});
    EXPECT_EQ(h.drawableSize(), (PixelSize{840, 1120}));
    EXPECT_EQ(h.renderer(), r);  // the same renderer, so textures made with it stay good
    EXPECT_EQ(targetSize(r), (PixelSize{840, 1120}));
    std::vector<HostEvent> out;
    h.pollEvents(out);
    // Just the resize is reported; the size given at construction raises no event.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Resized);
}

TEST(HeadlessHost, WithoutDrawingThereIsNoRenderer) {
    HeadlessHost h(sized({640, 1120}, false));
    EXPECT_EQ(h.renderer(), nullptr);
    h.resize({100, 100});
    // The size is kept even with no frame to change.
    EXPECT_EQ(h.drawableSize(), (PixelSize{100, 100}));
}

TEST(HeadlessHost, ServicesAreRecordedForTheTest) {
    DeviceInfo phone;
    phone.os = "iPhone OS 17";
    phone.manufacturer = "Apple";
    phone.desktop = false;
    HeadlessHost::Options o;
    o.device = phone;
    o.seed = 42;
    HeadlessHost h(o);
    EXPECT_EQ(h.device().manufacturer, "Apple");
    EXPECT_EQ(h.randomSeed(), 42u);

    EXPECT_TRUE(h.openUrl("https://example.org/a"));
    EXPECT_EQ(h.openedUrls(), std::vector<std::string>{"https://example.org/a"});
    h.setClipboard("コピー");
    EXPECT_EQ(h.clipboard(), "コピー");
    // Empty until an exit is requested, then it holds the exit code.
    EXPECT_FALSE(h.exitRequested());
    h.requestExit(3);
    EXPECT_EQ(h.exitRequested(), 3);
}
