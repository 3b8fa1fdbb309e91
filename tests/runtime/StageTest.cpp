/*
 * Builds small display trees in memory, drives a Stage with pointer, text and resize calls, and
 * compares what came out with the expected result. Hit tests are checked by object name, so the
 * helpers name what they build. Event order is checked through a recorder whose log is emptied on
 * reading, so a check sees just the calls since the last one. The focus test also makes a Runtime,
 * because it reads what reached the host. The fit tests need no objects, just a drawable size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Display.h"
#include "runtime/FakeHost.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"

using namespace rt;

namespace {

// The rectangle is drawn in the shape's own coordinates and the shape is not moved, so under an
// unmoved parent r is also the area it covers on the stage.
std::shared_ptr<Shape> box(const std::string& name, Rect r) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->fillRect(r, Color::rgb(0xffffff));
    return s;
}

std::shared_ptr<Container> group(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

// Records "type:name" for every listener call.
struct Recorder {
    std::vector<std::string> log;
    // A dropped handle cancels its listener, so these must live as long as the recording should.
    std::vector<Handle> handles;
    // The name is copied when watching starts, so set it first. The listeners hold this recorder's
    // address, so it must not be copied or moved while they are active.
    void watch(const DisplayPtr& o, std::initializer_list<PointerEventType> types) {
        for (auto t : types)
            handles.push_back(o->on(t, [this, t, name = o->name()](PointerEvent&) {
                // Indexed by the enum's value: the words must stay in the order in which
                // PointerEventType declares its members.
                static const char* n[] = {"down", "up", "move", "over", "out"};
                log.push_back(std::string(n[static_cast<int>(t)]) + ":" + name);
            }));
    }
    // Hands over the log and leaves it empty, so the next check starts afresh.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using V = std::vector<std::string>;

}  // namespace

TEST(StageInput, HitTestingRules) {
    auto stage = std::make_shared<Stage>();
    auto back = box("back", {0, 0, 640, 1120});
    auto panel = group("panel");
    auto button = box("button", {100, 100, 50, 50});
    auto label = box("label", {110, 110, 10, 10});
    panel->addChild(button);
    panel->addChild(label);
    stage->addChild(back);
    stage->addChild(panel);

    auto at = [&](double x, double y) {
        auto h = stage->hitTest({x, y});
        return h ? h->name() : std::string("-");
    };
    // (115, 115) lies in back, button and label; the label was added last and wins. (140, 140) is
    // past the label's edge at 120 but inside the button, which ends at 150.
    EXPECT_EQ(at(115, 115), "label");  // top-most first
    EXPECT_EQ(at(140, 140), "button");
    EXPECT_EQ(at(5, 5), "back");

    label->setMouseEnabled(false);  // not a target: the one below is
    EXPECT_EQ(at(115, 115), "button");
    label->setMouseEnabled(true);

    label->setAlpha(0);  // transparent still takes input
    EXPECT_EQ(at(115, 115), "label");

    panel->setVisible(false);  // a hidden ancestor hides the subtree
    EXPECT_EQ(at(115, 115), "back");
    panel->setVisible(true);

    panel->setMouseChildren(false);  // the container is the target for its whole area
    EXPECT_EQ(at(115, 115), "panel");
    panel->setMouseEnabled(false);  // and neither it nor its children: input falls through
    EXPECT_EQ(at(115, 115), "back");
    panel->setMouseEnabled(true);
    panel->setMouseChildren(true);

    panel->setClipRect(Rect{0, 0, 120, 120});  // a clip limits hits
    // The button reaches to 150, but the panel's clip ends at 120, so the point falls through to
    // the backdrop.
    EXPECT_EQ(at(140, 140), "back");
    panel->setClipRect(std::nullopt);

    // A hidden hit area inside the container makes the container hit where the area is.
    auto area = box("area", {300, 300, 100, 100});
    area->setVisible(false);
    panel->addChild(area);
    // The area stays hidden, so it is never the answer itself: its hits are reported under the
    // panel's name, while the panel's visible children still answer for themselves.
    panel->setHitArea(area);
    EXPECT_EQ(at(350, 350), "panel");
    EXPECT_EQ(at(115, 115), "label");

    // The overlay comes before the stage tree.
    stage->overlay()->addChild(box("veil", {0, 0, 640, 200}));
    // The veil covers y from 0 to 200, so it takes the first point and leaves the second, at y
    // 350, to the panel.
    EXPECT_EQ(at(115, 115), "veil");
    EXPECT_EQ(at(350, 350), "panel");

    // Bitmaps hit by their rectangle, transparent pixels included.
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20));
    bmp->setName("bmp");
    bmp->setPosition(600, 1000);
    stage->addChild(bmp);
    EXPECT_EQ(at(610, 1010), "bmp");
    // One unit left of the bitmap, which covers x from 600 to 620.
    EXPECT_EQ(at(599, 1010), "back");
}

TEST(StageInput, EventsBubbleToAncestorsUntilStopped) {
    auto stage = std::make_shared<Stage>();
    stage->setName("stage");
    auto panel = group("panel");
    auto button = box("button", {0, 0, 50, 50});
    panel->addChild(button);
    stage->addChild(panel);
    Recorder r;
    r.watch(button, {PointerEventType::Down, PointerEventType::Up, PointerEventType::Move});
    r.watch(panel, {PointerEventType::Down, PointerEventType::Up});
    r.watch(stage, {PointerEventType::Down});

    Point local;
    Handle h = panel->on(PointerEventType::Up, [&](PointerEvent& e) {
        // While the event climbs, currentTarget is the object whose listener is running and target
        // stays the object that was hit.
        EXPECT_EQ(e.currentTarget, panel.get());
        EXPECT_EQ(e.target.lock(), button);
        local = e.localIn(*panel);
    });
    panel->setPosition(100, 100);
    stage->pointerDown({110, 120});
    EXPECT_EQ(r.take(), (V{"down:button", "down:panel", "down:stage"}));
    stage->pointerUp({110, 120});
    // The stage is missing here because the recorder watches it for Down alone, not because the
    // event stopped.
    EXPECT_EQ(r.take(), (V{"up:button", "up:panel"}));
    // The panel stands at (100, 100), so the stage point (110, 120) is (10, 20) inside it.
    EXPECT_EQ(local, (Point{10, 20}));

    // Added after the recorder's listener on the same button, so the button's own entry is still
    // logged; the panel and the stage hear nothing.
    Handle stopper = button->on(PointerEventType::Down, [](PointerEvent& e) { e.stopPropagation(); });
    stage->pointerDown({110, 120});
    EXPECT_EQ(r.take(), (V{"down:button"}));

    // Nothing under the pointer: the stage itself is the target.
    stage->pointerDown({600, 600});
    EXPECT_EQ(r.take(), (V{"down:stage"}));
    EXPECT_EQ(stage->pointer(), (Point{600, 600}));
}

TEST(StageInput, RollOverAndOutFollowTheSubtreeUnderThePointer) {
    auto stage = std::make_shared<Stage>();
    auto panel = group("panel");
    auto a = box("a", {0, 0, 50, 50});
    auto b = box("b", {50, 0, 50, 50});
    panel->addChild(a);
    panel->addChild(b);
    stage->addChild(panel);
    auto other = box("other", {300, 0, 50, 50});
    stage->addChild(other);
    Recorder r;
    for (auto& o : std::vector<DisplayPtr>{panel, a, b, other})
        r.watch(o, {PointerEventType::RollOver, PointerEventType::RollOut});

    stage->pointerMove({10, 10});
    EXPECT_EQ(r.take(), (V{"over:panel", "over:a"}));  // outermost first
    stage->pointerMove({60, 10});                      // still inside the panel: only the children change
    EXPECT_EQ(r.take(), (V{"out:a", "over:b"}));
    stage->pointerDown({310, 10});  // a press elsewhere leaves the whole subtree
    // Leaving runs from the innermost object outwards, the reverse of entering, and is finished
    // before the new object is entered.
    EXPECT_EQ(r.take(), (V{"out:b", "out:panel", "over:other"}));
    stage->pointerLeave();
    EXPECT_EQ(r.take(), (V{"out:other"}));
    EXPECT_FALSE(stage->pointerInside());

    // An object removed under the pointer rolls out on the next pointer event, not again later.
    stage->pointerMove({10, 10});
    // Discards the roll-overs of this move, so the next check holds the roll-outs alone.
    r.take();
    panel->removeChild(a.get());
    stage->pointerMove({11, 10});
    // The second point is over neither child, as b starts at x 50, so the panel is left too. The
    // removed object still gets its own roll-out.
    EXPECT_EQ(r.take(), (V{"out:a", "out:panel"}));
}

TEST(StageInput, HandlerThatOutlivesItsTargetSeesItGone) {
    auto stage = std::make_shared<Stage>();
    auto button = box("button", {0, 0, 50, 50});
    stage->addChild(button);
    std::vector<PointerEvent> kept;
    Handle h = button->on(PointerEventType::Down, [&](PointerEvent& e) { kept.push_back(e); });
    stage->pointerDown({10, 10});
    ASSERT_EQ(kept.size(), 1u);
    stage->removeChild(button.get());
    // The stage's reference and this one are the owners; the copied event holds its target weakly
    // and does not keep the button alive.
    button.reset();
    EXPECT_EQ(kept[0].target.lock(), nullptr);
    EXPECT_EQ(kept[0].local(), (Point{10, 10}));  // the stage position when the target is gone
    h.reset();                                    // the listener list went with its object; cancelling is harmless
}

TEST(StageInput, AListenerRemovingItsObjectDuringDispatchIsSafe) {
    auto stage = std::make_shared<Stage>();
    auto panel = group("panel");
    auto button = box("button", {0, 0, 50, 50});
    panel->addChild(button);
    stage->addChild(panel);
    int panelCalls = 0;
    // Drops the stage's and the test's references to both objects while their event is still being
    // delivered, so the panel's listener can run only if the dispatch holds references of its own.
    Handle h1 = button->on(PointerEventType::Down, [&](PointerEvent&) {
        stage->removeChild(panel.get());
        panel.reset();
        button.reset();
    });
    Handle h2 = panel->on(PointerEventType::Down, [&](PointerEvent&) { ++panelCalls; });
    stage->pointerDown({10, 10});
    EXPECT_EQ(panelCalls, 1);  // the chain was taken before dispatch
}

TEST(StageInput, PressOnAFocusableObjectGivesItTheFocus) {
    struct Field : Shape {
        std::string typed;
        int focusChanges = 0;
        bool takesFocus() const override { return true; }
        void onTextInput(const std::string& s) override { typed += s; }
        void onBackspace() override {
            // pop_back on an empty string is undefined. It removes one byte, which is a whole
            // character for the ASCII text used here.
            if (!typed.empty()) typed.pop_back();
        }
        void onFocus(bool) override { ++focusChanges; }
    };
    auto host = std::make_unique<test::FakeHost>();
    // The runtime takes ownership of the host, so this pointer is good for as long as rtm lives.
    auto* fake = host.get();
    Runtime rtm(std::move(host), {});
    Stage& stage = rtm.stage();
    auto field = std::make_shared<Field>();
    field->fillRect({0, 0, 100, 40}, Color::rgb(0));
    stage.addChild(field);

    stage.pointerDown({10, 10});
    EXPECT_EQ(stage.focus(), field);
    stage.textInput("ab");
    stage.paste("c");
    stage.keyBackspace();
    // Pasted text arrives through onTextInput like typed text: "ab" becomes "abc", and the
    // backspace takes the "c" away again.
    EXPECT_EQ(field->typed, "ab");
    // Outside the 100 by 40 field, so the press clears the focus and the text that follows goes
    // nowhere.
    stage.pointerDown({300, 300});
    EXPECT_EQ(stage.focus(), nullptr);
    stage.textInput("x");
    EXPECT_EQ(field->typed, "ab");
    // One call for gaining the focus and one for losing it. The host is told to start and stop
    // text input at the same two moments.
    EXPECT_EQ(field->focusChanges, 2);
    EXPECT_EQ(fake->textInput, (std::vector<bool>{true, false}));
}

TEST(StageFit, ShowAllFitCentresTheStage) {
    Stage s;
    s.setDrawableSize({1280, 1120});  // wider than the stage: bars left and right
    EXPECT_DOUBLE_EQ(s.fitScale(), 1);
    // At scale 1 the drawable shows 1280 units of a 640 wide stage. The spare 640 is split evenly,
    // so the left edge is at -320 and stage x 640 lands on pixel 640 + 320 = 960.
    EXPECT_EQ(s.visibleArea(), (Rect{-320, 0, 1280, 1120}));
    EXPECT_EQ(s.toStage({320, 0}), (Point{0, 0}));
    EXPECT_EQ(s.toPixels({640, 1120}), (PixelPoint{960, 1120}));

    s.setDrawableSize({320, 1120});  // taller: scale 0.5, the area reaches above and below
    EXPECT_DOUBLE_EQ(s.fitScale(), 0.5);
    // The smaller of 320/640 and 1120/1120 is the scale. 1120 pixels then show 2240 units, 1120
    // more than the stage is high, with 560 of them above it.
    EXPECT_EQ(s.visibleArea(), (Rect{0, -560, 640, 2240}));
    // 160 / 0.5 is 320 across, and 560 / 0.5 - 560 is 560 down.
    EXPECT_EQ(s.toStage({160, 560}), (Point{320, 560}));
    EXPECT_EQ(s.toPixels({320, 560}), (PixelPoint{160, 560}));
}
