// Runs the bake tool on tiny figure and town kits and checks the composed pictures: their
// sizes, where their anchor lies, the mirrored and walking frames, the incremental re-bake
// and the faults a table or a part can hold.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bake/BakeFixture.h"
#include "runtime/BitmapData.h"

namespace fs = std::filesystem;

namespace {

using bakefixture::read;
using bakefixture::write;

// The box around a picture's visible pixels: {left, top, right, bottom}, inclusive.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box opaqueBox(const rt::BitmapData& b) {
    Box box;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y).a > 128) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The colours a cast row falls back on, and one of our own, ink.
std::string palette(const std::string& ink) {
    std::string p = "ink: \"" + ink + "\"\n";
    for (const char* name : {"outline", "skin", "hair_black", "cloth_navy", "paper", "roof_red", "wood_dark"})
        p += std::string(name) + ": \"#3a2b35\"\n";
    return p;
}

class KitTest : public bakefixture::BakeFixture {
protected:
    void SetUp() override { write(content_ / "art/palette.yaml", palette("#262040")); }

    std::shared_ptr<rt::BitmapData> picture(const std::string& name) const {
        return rt::BitmapData::loadPng((out_ / "pictures" / (name + ".png")).string());
    }
};

// A body that stands on its feet: a block 12 px wide and 40 tall in front, which moves with
// the stride; in side view a block that reaches forward (right) of the feet only.
constexpr const char* kBody =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"88\" height=\"124\">\n"
    "  <g id=\"head_round\"><rect x=\"-12\" y=\"${-height}\" width=\"24\" height=\"${2*hr}\" fill=\"${skin}\"/></g>\n"
    "  <g id=\"outfit_plain_front\"><rect x=\"${-6+4*step}\" y=\"-40\" width=\"12\" height=\"40\" "
    "fill=\"${main}\"/></g>\n"
    "  <g id=\"outfit_plain_side\"><rect x=\"0\" y=\"-40\" width=\"20\" height=\"40\" fill=\"${main}\"/></g>\n"
    "  <g id=\"outfit_plain_back\"><rect x=\"-6\" y=\"-40\" width=\"12\" height=\"40\" fill=\"${main}\"/></g>\n"
    "</svg>\n";

constexpr const char* kCast =
    "builds:\n"
    "  adult: {height: 80, head: 12, shoulders: 10, hips: 8, legs: 30}\n"
    "people:\n"
    "  - {number: 7, age: adult, clothes: plain, main: ink}\n";

TEST_F(KitTest, ACastRowBecomesFourWaysAndTheirStridesStandingOnOneAnchor) {
    write(content_ / "cast/parts/body.svg", kBody);
    write(content_ / "cast/cast.yaml", kCast);
    ASSERT_EQ(bake(), 0) << errors_;

    // Every picture shares one frame with the feet at its bottom centre (44, 122).
    for (const char* way : {"1", "2", "3", "4"})
        for (const char* pose : {"", "_W1", "_W2"}) {
            const std::string name = std::string("CHARACTER_BMP_7_") + way + pose;
            const auto b = picture(name);
            ASSERT_TRUE(b) << name;
            EXPECT_EQ(b->width(), 88) << name;
            EXPECT_EQ(b->height(), 124) << name;
            EXPECT_EQ(opaqueBox(*b).bottom, 121) << name << ": the feet sit on the anchor row";
            if (*pose == '\0') {
                EXPECT_EQ(opaqueBox(*b).top, 122 - 80) << name << ": the build's height";
            }
        }
    const Box front = opaqueBox(*picture("CHARACTER_BMP_7_1"));
    EXPECT_EQ(front.left + front.right + 1, 88) << "the front view is centred on the anchor";
    // The side view faces right; the left way is its mirror image, not a copy.
    const Box right = opaqueBox(*picture("CHARACTER_BMP_7_2"));
    const Box left = opaqueBox(*picture("CHARACTER_BMP_7_4"));
    EXPECT_EQ(right.right, 44 + 20 - 1);  // the body reaches 20 px ahead of the feet
    EXPECT_EQ(left.left, 44 - 20);
    // The strides differ from the standing frame and from each other.
    const auto stand = picture("CHARACTER_BMP_7_1"), w1 = picture("CHARACTER_BMP_7_1_W1"),
               w2 = picture("CHARACTER_BMP_7_1_W2");
    EXPECT_NE(w1->pixels(), stand->pixels());
    EXPECT_NE(w1->pixels(), w2->pixels());
}

TEST_F(KitTest, ARebakeRendersOnlyWhatChanged) {
    write(content_ / "cast/parts/body.svg", kBody);
    write(content_ / "cast/cast.yaml",
          std::string(kCast) + "  - {number: 8, age: adult, clothes: plain, main: skin}\n");
    ASSERT_EQ(bake(), 0) << errors_;
    const fs::path seven = out_ / "pictures/CHARACTER_BMP_7_1.png", eight = out_ / "pictures/CHARACTER_BMP_8_1.png";
    const auto sevenTime = fs::last_write_time(seven), eightTime = fs::last_write_time(eight);

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    write(content_ / "cast/cast.yaml", std::string(kCast) + "  - {number: 8, age: adult, clothes: plain, main: ink}\n");
    ASSERT_EQ(bake(), 0) << errors_;
    EXPECT_EQ(fs::last_write_time(seven), sevenTime) << "an untouched row is not rendered again";
    EXPECT_GT(fs::last_write_time(eight), eightTime) << "the edited row is";

    // A palette edit reaches the pictures that use the colour.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    write(content_ / "art/palette.yaml", palette("#ff0000"));
    ASSERT_EQ(bake(), 0) << errors_;
    EXPECT_GT(fs::last_write_time(seven), sevenTime);
    EXPECT_EQ(picture("CHARACTER_BMP_7_1")->pixel(44, 110).r, 255);

    // A row taken out of the table takes its pictures out of the package.
    write(content_ / "cast/cast.yaml", kCast);
    ASSERT_EQ(bake(), 0) << errors_;
    EXPECT_FALSE(fs::exists(eight));
    EXPECT_TRUE(fs::exists(seven));
}

// The shop draws the cast larger: the keeper standing whole, and each client seated, the
// standing body lowered onto the seat and cut at the hip over the outfit's seated part.
TEST_F(KitTest, TheShopSeatsEachClientAsTheirOwnPersonAtTheShopsScale) {
    write(content_ / "cast/parts/body.svg", kBody);
    write(content_ / "cast/parts/seat.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"88\" height=\"124\">\n"
          "  <g id=\"seat_plain\"><rect x=\"0\" y=\"${-seat}\" width=\"16\" height=\"${shin}\" "
          "fill=\"${main}\"/></g>\n"
          "</svg>\n");
    write(content_ / "cast/cast.yaml", std::string(kCast) +
                                           "shop: {keeper: 7, scale: 2, seat: 10}\n"
                                           "clients:\n"
                                           "  - {tag: FIX, from: 7, main: skin}\n"
                                           "  - {tag: KID, from: 7, age: child}\n");
    // A client row may change the build: the child's is given here, not by the person's row.
    std::string cast = read(content_ / "cast/cast.yaml");
    cast.replace(cast.find("people:"), 7, "  child: {height: 50, head: 10, shoulders: 8, hips: 6, legs: 6}\npeople:");
    write(content_ / "cast/cast.yaml", cast);
    ASSERT_EQ(bake(), 0) << errors_;

    const auto keeper = picture("SHOP_KEEPER_BMP");
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->width(), 176);
    EXPECT_EQ(keeper->height(), 248);
    EXPECT_EQ(opaqueBox(*keeper).bottom, 243) << "the keeper stands on the anchor, at twice the field's size";
    EXPECT_EQ(opaqueBox(*keeper).top, (122 - 80) * 2);

    const auto client = picture("SHOP_CLIENT_FIX");
    ASSERT_TRUE(client);
    const Box seated = opaqueBox(*client);
    // Seated, the body drops by legs less the seat (30 - 10): the head's top is 20 lower.
    EXPECT_EQ(seated.top, (122 - 80 + 20) * 2);
    EXPECT_EQ(seated.bottom, 243) << "an adult's feet reach the floor";
    // The outfit is cut at the hip, 3 below it: nothing of the standing legs shows between
    // the cut and the lap, which begins at the seat.
    const int cut = (122 - 30 + 3 + 20) * 2, lap = (122 - 10) * 2;
    for (int y = cut + 2; y < lap - 1; ++y) EXPECT_LT(client->pixel(88 + 18, y).a, 128) << "row " << y;
    // The client's own colour, written over the person's row: skin, not ink.
    EXPECT_EQ(client->pixel(88 + 4, lap + 4).b, 0x35);
    EXPECT_EQ(picture("CHARACTER_BMP_7_2")->pixel(44 + 4, 110).b, 0x40);

    // A child's legs do not reach the floor of an adult's chair.
    const auto kid = picture("SHOP_CLIENT_KID");
    ASSERT_TRUE(kid);
    EXPECT_LT(opaqueBox(*kid).bottom, 243 - 4);
}

TEST_F(KitTest, TownPicturesLieAtTheirOffsets) {
    write(content_ / "town/parts/iso.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">\n"
          "  <g id=\"dot\"><rect x=\"${px(tx,ty)-2}\" y=\"${py(tx,ty)-2}\" width=\"4\" height=\"4\" "
          "fill=\"${fill}\"/></g>\n"
          "  <g id=\"cover\"><rect x=\"-1000\" y=\"-1000\" width=\"2000\" height=\"2000\" fill=\"${fill}\"/></g>\n"
          "</svg>\n");
    write(content_ / "town/objects.yaml",
          "chips:\n"
          "  - {number: 4, parts: [{part: dot, tx: 6, ty: 6, fill: ink}]}\n"
          "objects:\n"
          "  - {number: 12, offset: [-40, -30], size: [60, 50], parts: [{part: dot, fill: ink}],\n"
          "     shadow: [{part: cover, fill: skin}], shadow_offset: [-10, -10], shadow_size: [20, 16]}\n"
          "shadows:\n"
          "  - {name: SMALL, offset: [22, -22], size: [44, 44], parts: [{part: dot, ty: 1, fill: ink}]}\n"
          "balloons:\n"
          "  - {name: TALK, size: [52, 50], parts: [{part: cover, fill: ink}]}\n");
    ASSERT_EQ(bake(), 0) << errors_;

    const auto object = picture("MAP_OBJECT_BMP_12");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->width(), 60);
    EXPECT_EQ(object->height(), 50);
    const Box dot = opaqueBox(*object);
    EXPECT_EQ(dot.left, 38) << "the cell point lies at minus the offset";
    EXPECT_EQ(dot.top, 28);
    // Shadows are stored at half the size they are drawn at.
    const auto shadow = picture("MAP_SHADOW_BMP_12");
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->width(), 10);
    EXPECT_EQ(shadow->height(), 8);
    // A chip is one 6 x 6 block from its left corner: its far right corner is cell (6, 6).
    const auto chip = picture("MAP_CHIP_BMP_4");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->width(), 384);
    EXPECT_EQ(chip->height(), 288);
    EXPECT_EQ(opaqueBox(*chip).left, 384 - 2);
    EXPECT_EQ(opaqueBox(*chip).top, 96 - 2);
    // Shared shadows keep their own offset; balloons are drawn from their top-left corner.
    EXPECT_EQ(opaqueBox(*picture("MAP_SHADOW_BMP_SMALL")).left, (-22 + 32 - 2) / 2);
    EXPECT_EQ(opaqueBox(*picture("FUKIDASHI_BMP_TALK")).left, 0);
}

TEST_F(KitTest, FaultsNameTheTableRowOrThePart) {
    write(content_ / "cast/parts/body.svg", kBody);
    write(content_ / "cast/parts/broken.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">\n"
          "  <g id=\"outfit_odd_front\">\n"
          "    <rect x=\"${wingspan*2}\" width=\"1\" height=\"1\"/>\n"
          "  </g>\n"
          "</svg>\n");
    write(content_ / "cast/cast.yaml", std::string(kCast) +
                                           "  - {number: 9, age: adult, clothes: cape}\n"
                                           "  - {number: 10, age: giant, clothes: plain}\n"
                                           "  - {number: 11, age: adult, clothes: plain, main: nocolour}\n"
                                           "  - {number: 7, age: adult, clothes: plain}\n"
                                           "  - {number: 12, age: adult, clothes: odd}\n"
                                           "clients:\n"
                                           "  - {tag: LOST, from: 99}\n"
                                           "  - {tag: NOSEAT, from: 7, clothes: odd}\n");
    write(content_ / "town/parts/iso.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>\n");
    write(content_ / "town/objects.yaml",
          "objects:\n"
          "  - {number: 5, offset: [0, 0], size: [8, 8], parts: [{part: steeple}]}\n"
          "  - {number: 6, size: [8, 8], parts: []}\n");
    EXPECT_NE(bake(), 0);

    const std::string cast = (content_ / "cast/cast.yaml").string();
    const std::string parts = (content_ / "cast/parts/broken.svg").string();
    const std::string town = (content_ / "town/objects.yaml").string();
    for (const std::string& fragment : {
             cast + ":5: no part 'outfit_cape' for clothes",
             cast + ":6: unknown age class 'giant'",
             cast + ":7: unknown palette colour 'nocolour' for main",
             cast + ":8: picture number 7 is already in the cast",
             cast + ":11: LOST's client comes from picture 99, which is not in the cast",
             cast + ":12: no part 'seat_odd' for the seated pose",
             parts + ":3: in ${wingspan*2}: unknown value 'wingspan'",
             town + ":2: no part 'steeple'",
             town + ":3: needs 'offset: [x, y]'",
         })
        EXPECT_NE(errors_.find(fragment), std::string::npos) << fragment << "\nin:\n" << errors_;
    // The good row beside the bad ones still bakes; the bad ones leave no picture.
    EXPECT_TRUE(fs::exists(out_ / "pictures/CHARACTER_BMP_7_1.png"));
    EXPECT_FALSE(fs::exists(out_ / "pictures/CHARACTER_BMP_9_1.png"));
    EXPECT_FALSE(fs::exists(out_ / "pictures/CHARACTER_BMP_12_1.png"));
}

}  // namespace
