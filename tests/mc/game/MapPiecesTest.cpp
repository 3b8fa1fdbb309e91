/*
 * Checks the pieces of the map view one at a time, without a running field. Each piece is built on
 * a cell, told what to show, and then asked for its picture, position, visibility or depth flag.
 * Tests that depend on picture sizes use a temporary library of plain images, while the others
 * pass no cache, so the offsets they expect do not come from image sizes. Two cells recur: (5, 60)
 * is ordinary ground and (30, 30) is raised ground, where pieces sit 96 or 192 px higher.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/BitmapDataMaster.h"
#include "mc/game/AnimFunsuiMC.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/CharacterMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapChipMC.h"
#include "mc/game/MapGeometry.h"
#include "mc/game/ObjectMC.h"
#include "runtime/Library.h"
#include "support/TempDir.h"

namespace {

// A library with a few pictures of known sizes; every other picture is absent.
struct Pictures {
    // The order matters: the library is opened on this folder and the cache refers to the library,
    // so they are destroyed in the reverse order.
    testsupport::TempDir dir;
    std::unique_ptr<rt::Library> library;
    std::unique_ptr<BitmapDataMaster> cache;
    Pictures() {
        std::filesystem::create_directories(dir.path / "pictures");
        put("MAP_CHIP_BMP_78", 384, 40);
        put("MAP_CHIP_BMP_79", 384, 30);
        put("CHARACTER_BMP_71_1", 40, 100);
        library = std::make_unique<rt::Library>(dir.path);
        cache = std::make_unique<BitmapDataMaster>(*library);
    }
    // Can also be called on a finished Pictures, as the SAKURAMORI test does, provided it happens
    // before the piece that shows the picture is built.
    void put(const std::string& name, int w, int h) {
        ASSERT_TRUE(
            rt::BitmapData(w, h, rt::Color::rgb(0x808080)).savePng((dir.path / "pictures" / (name + ".png")).string()));
    }
};

// Both pieces of an object on a cell, as the map view builds them.
struct Built {
    // The same object number passed to changeObj() with true for standing and with false for
    // ground.
    std::shared_ptr<ObjectMC> standing, ground;
};
Built build(int number, MapCell cell = {5, 60}, PieceContext ctx = {}) {
    Built b{std::make_shared<ObjectMC>(ctx, cell.x, cell.y), std::make_shared<ObjectMC>(ctx, cell.x, cell.y)};
    // Object numbers travel as text of three digits: 5 becomes "005", 13 becomes "013" and 248
    // stays as it is.
    const std::string text = (number < 10 ? "00" : number < 100 ? "0" : "") + std::to_string(number);
    b.standing->changeObj(text, true);
    b.ground->changeObj(text, false);
    return b;
}
// A missing picture gives a point that no expected value uses, so the comparison fails with a
// readable message instead of following a null pointer.
rt::Point at(const std::shared_ptr<rt::Bitmap>& b) { return b ? rt::Point{b->x(), b->y()} : rt::Point{-9999, -9999}; }

}  // namespace

TEST(ObjectMC, TheTableDecidesPicturesDepthAndOffsets) {
    struct Case {
        int number;
        int restrict;
        // The first two are what the standing piece reports from getIsDraw() and
        // getIsLayerCheck(); flat tells whether the ground piece has an added bitmap.
        bool standingDrawn, sorted, flat;
        rt::Point standing, ground;
    } cases[] = {
        {13, 0, false, false, true, {}, {-168, -280}},  // flat, with the pictures of 6
        {5, 0, true, true, false, {-58, -160}, {-58, -160}},
        {14, 0, true, false, false, {-58, -160}, {-58, -160}},  // like 5, but not sorted
        {248, 0, true, true, false, {-169, -156}, {-169, -156}},
        {247, 0, false, false, true, {}, {-98, -220}},
        {139, 0, true, true, false, {-166, -320}, {-166, -320}},
        {509, 0, true, true, false, {-208, -192}, {0, 0}},
        {280, 3, false, false, false, {}, {}},  // not drawn from area 2 on
        {281, 3, true, true, false, {-38, -116}, {-38, -116}},
        {283, 4, false, false, false, {}, {}},
        {299, 0, true, true, false, {0, 0}, {0, 0}},  // a number the table does not name
    };
    for (const auto& c : cases) {
        auto b = build(c.number, {5, 60}, {nullptr, "FIXTURE", c.restrict});
        EXPECT_EQ(b.standing->getIsDraw(), c.standingDrawn) << c.number;
        EXPECT_EQ(b.standing->getIsLayerCheck(), c.sorted) << c.number;
        EXPECT_EQ(b.ground->getAddBmp() != nullptr, c.flat) << c.number;
        // Undrawn rows leave the standing offset as {}, which is a filler and must not be
        // compared.
        if (c.standingDrawn) {
            EXPECT_EQ(at(b.standing->getObjBmp()), c.standing) << c.number;
        }
        // The ground piece has a picture if the object is flat or its standing part is drawn.
        // Number 280 with restrict 3 is neither, so its ground piece must have none.
        if (c.flat || c.standingDrawn) {
            EXPECT_EQ(at(b.ground->getObjBmp()), c.ground) << c.number;
        } else {
            EXPECT_FALSE(b.ground->getObjBmp()) << c.number;
        }
    }
}

TEST(ObjectMC, HeightsCellRulesAndShadowMarks) {
    // Object 18 sits 96 px higher on the cells of rows up to 18, and on raised ground.
    EXPECT_EQ(at(build(18, {5, 18}).standing->getObjBmp()).y, -376);
    // The plain height of object 18. The two raised cases are this less 96: -280 - 96 = -376.
    EXPECT_EQ(at(build(18, {5, 60}).standing->getObjBmp()).y, -280);
    EXPECT_EQ(at(build(18, {30, 30}).standing->getObjBmp()).y, -376);
    // A balloon-only event on raised ground; a passer-by's shadow on spot 903 there.
    auto mark = std::make_shared<ObjectMC>(PieceContext{}, 30, 30);
    mark->setIsFukidashiShadow(true);
    mark->changeObj("540", false);
    EXPECT_EQ(at(mark->getObjBmp()), (rt::Point{22, -118}));
    // The usual shadow place (16, -26) raised by 192: -26 - 192 = -218.
    EXPECT_EQ(at(build(903, {30, 30}).ground->getObjBmp()), (rt::Point{16, -218}));
}

TEST(ObjectMC, EpisodesThatChangeAStandingPicture) {
    Pictures p;
    // The widths differ so that they reveal the choice: object 9 shows picture 0, 10 px wide, in
    // SAKURAMORI and its own picture 9, 20 px wide, elsewhere.
    p.put("MAP_OBJECT_BMP_0", 10, 10);
    p.put("MAP_OBJECT_BMP_9", 20, 20);
    auto sakura = build(9, {5, 60}, {p.cache.get(), "SAKURAMORI", 0});
    ASSERT_TRUE(sakura.standing->getObjBmp()->data());
    EXPECT_EQ(sakura.standing->getObjBmp()->data()->width(), 10);
    auto other = build(9, {5, 60}, {p.cache.get(), "FIXTURE", 0});
    EXPECT_EQ(other.standing->getObjBmp()->data()->width(), 20);
}

TEST(MapChipMC, AliasesAndLifts) {
    Pictures p;
    struct Case {
        const char* chip;
        MapCell cell;
        int pictureHeight;
        // Starts from 192 and subtracts the picture's height, the chip's lift and 96 on raised
        // ground: 085 gives 192 - 40 - 96 - 200 = -144. Chips 084 and 079 share a picture but are
        // lifted by 200 and 152, so they end at -38 and 10.
        double y;
    } cases[] = {
        {"085", {31, 31}, 40, 192 - 40 - 96 - 200},  // picture of 78, on raised ground
        {"084", {1, 1}, 30, 192 - 30 - 200},         // picture of 79, lifted as 84
        {"079", {1, 1}, 30, 192 - 30 - 152},
        {"003", {1, 1}, 0, 192},  // no picture: sizes count as 0
    };
    for (const auto& c : cases) {
        MapChipMC chip(p.cache.get(), c.cell.x, c.cell.y);
        chip.changeMapChipProcess(c.chip);
        // The bitmap object exists even for a chip without a picture; just its data is null then,
        // so that alone is tested.
        const auto& d = chip.picture()->data();
        EXPECT_EQ(d ? d->height() : 0, c.pictureHeight) << c.chip;
        EXPECT_EQ(chip.picture()->y(), c.y) << c.chip;
    }
}

TEST(CharacterMC, FacingsSpotsAndRaisedGround) {
    Pictures p;
    CharacterMC plain({p.cache.get()}, 5, 60);
    plain.changeChar("880", 71);
    EXPECT_TRUE(plain.getIsLayerCheck());
    EXPECT_EQ(plain.currentFrameLabel(), "STOP_DOWN");
    // Each facing has its own holder and a label switches between them: holder 1 for STOP_DOWN,
    // holder 4 for STOP_LEFT.
    EXPECT_TRUE(plain.holder(1)->visible());
    EXPECT_FALSE(plain.holder(4)->visible());
    const auto& pic = plain.holder(1)->childAt(0);
    // The picture is 40 by 100, so x = -40 / 2 and y = -100 put the middle of its bottom edge on
    // the holder's origin.
    EXPECT_EQ(pic->x(), -20);
    // The figure stands on the middle of its cell, over its shadow at (16, -26).
    EXPECT_EQ(plain.holder(1)->x(), mapgeo::FIGURE_X);
    EXPECT_EQ(pic->y(), -100);
    plain.gotoAndStop("STOP_LEFT");
    EXPECT_TRUE(plain.holder(4)->visible());
    EXPECT_FALSE(plain.holder(1)->visible());
    CharacterMC high({p.cache.get()}, 30, 30);
    high.changeChar("903", 71);
    // Subtracting the plain figure's height cancels the offset both share and leaves the lift of
    // 192 px.
    EXPECT_EQ(high.holder(1)->y() - plain.holder(1)->y(), -192);
    CharacterMC empty({p.cache.get()}, 5, 60);
    // Picture number 0 means nobody stands here, so the piece stays out of depth sorting.
    empty.changeChar("880", 0);
    EXPECT_FALSE(empty.getIsLayerCheck());
}

TEST(EventMC, KindsPlacesAndRemoval) {
    EventMC talk(nullptr, 30, 30);
    talk.setFukidashi("903", "TALK");
    EXPECT_EQ(talk.currentFrameLabel(), "FUKIDASHI_STOP");
    EXPECT_TRUE(talk.visible());
    // The bubble's y is -196 on this spot, less 96 for raised ground, which makes -292.
    EXPECT_EQ(rt::Point(talk.x(), talk.y()), (rt::Point{80, -196 - 96}));
    EventMC alert(nullptr, 5, 60);
    alert.setFukidashi("254", "ALERT");
    // Unlike TALK, which shows at once, an ALERT stays hidden until openFukidashi().
    EXPECT_FALSE(alert.visible());
    EXPECT_EQ(rt::Point(alert.x(), alert.y()), (rt::Point{60, -140}));
    alert.openFukidashi();
    EXPECT_TRUE(alert.visible());
    // Opening plays on the timeline; eight steps are enough to reach the resting label.
    for (int i = 0; i < 8; ++i) alert.advanceTimeline();
    EXPECT_EQ(alert.currentFrameLabel(), "FUKIDASHI_STOP");
    alert.removeFukidashi();
    // Opening after a removal must not bring the picture back.
    alert.openFukidashi();
    EXPECT_FALSE(alert.picture());
    alert.closeFukidashi();
    for (int i = 0; i < 8; ++i) alert.advanceTimeline();
    EXPECT_FALSE(alert.visible());
}

TEST(AnimPieces, PhoneBoxOccupantAndFountainFollowsVisibility) {
    AnimTellBoxMC box({}, 5, 60);
    box.changeObj("492", true);
    EXPECT_TRUE(box.getIsLayerCheck());
    EXPECT_FALSE(box.occupant()->visible());
    // changeTarget() picks the occupant's frame and the CHAR_EXIST label makes the occupant
    // visible, so both are needed before the checks.
    box.changeTarget(3);
    box.gotoAndStop("CHAR_EXIST");
    EXPECT_TRUE(box.occupant()->visible());
    EXPECT_EQ(box.occupant()->currentFrame(), 3);
    AnimFunsuiMC fountain({}, 5, 60);
    fountain.changeObj("491", true);
    EXPECT_FALSE(fountain.getIsLayerCheck());
    fountain.setVisible(true);
    // checkAnim() brings playback in line with visibility, so it is called after each
    // setVisible().
    fountain.checkAnim();
    EXPECT_TRUE(fountain.isPlaying());
    fountain.setVisible(false);
    fountain.checkAnim();
    EXPECT_FALSE(fountain.isPlaying());
}
