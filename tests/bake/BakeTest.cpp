// Runs the bake tool on a small content tree and checks what it writes and what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bake/BakeFixture.h"
#include "game/EpisodeSpecYaml.h"
#include "runtime/BitmapData.h"

namespace fs = std::filesystem;

namespace {

using bakefixture::read;
using bakefixture::write;

// Width and height from a PNG's header chunk; {0, 0} when it is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string b = read(file);
    // The length test comes first: compare(1, ...) throws on an empty string, and be32 below
    // indexes up to byte 23. The letters are compared from offset 1 because a PNG opens with the
    // byte 0x89.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    // PNG numbers are big-endian, so each byte shifts the earlier ones up: 00 00 01 00 gives 256.
    // The cast to unsigned char matters where char is signed, as a byte from 0x80 up would
    // otherwise smear ones over the higher bytes.
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return static_cast<int>(v);
    };
    // The header chunk comes first in a PNG: 8 signature bytes, 4 of length and 4 of type put the
    // width at 16 and the height at 20.
    return {be32(16), be32(20)};
}

// Each test writes sources under content_, calls bake(), then looks at the files under out_ and
// the messages in errors_. Later bakes in one test work on the same tree, so a test changes only
// the sources it wants to differ.
class BakeTest : public bakefixture::BakeFixture {
protected:
    // A town of 8 x 8 cells, walled at its edge, with one person and one warp.
    void writeTinyTown(const std::string& warpCell = "[2, 2]") {
        // The numbers here return in the baked map: grass is chip 1 and the tree object 5, so the
        // tree's cell reads 1,001,005. Spot 801 carries the tag 100101 that the passer-by's row
        // picks up.
        write(content_ / "town/town.yaml",
              "size: [8, 8]\nstart: [2, 2]\nground: grass\nchips:\n  grass: {no: 1}\n"
              "objects:\n  tree: {no: 5}\nscenery:\n  - {obj: tree, at: [5, 2], foot: [1, 1]}\n"
              "spots:\n  - {code: 801, at: [4, 4], tag: 100101}\n");
        write(content_ / "town/warps.yaml",
              "warps:\n  - {tag: JINJA, name: 神社, at: " + warpCell + ", area: SAKURA}\n");
        // This row stands or falls with spot 801 in town.yaml; a town without that spot makes it a
        // fault.
        write(content_ / "town/mobs.yaml", "mobs:\n  - {spot: 801, name: 少年, bmp: 3}\n");
    }
};

constexpr const char* kPalette = "ink: \"#3a2b35\"\npaper: \"#fff8ec\"\n";
// Width and height differ, so a picture baked with the two swapped would fail the size checks.
constexpr const char* kGood =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"24\">\n"
    "  <rect width=\"40\" height=\"24\" fill=\"{{ink}}\"/>\n"
    "</svg>\n";

TEST_F(BakeTest, GoodSourcesBecomePictures) {
    write(content_ / "art/palette.yaml", kPalette);
    write(content_ / "art/chrome/Plate.svg", kGood);
    // The SELECT_BMP_ prefix matters: from this one source the bake also makes
    // SELECT_GRAY_BMP_TUTORIAL, which has no source of its own.
    write(content_ / "art/cards/SELECT_BMP_TUTORIAL.svg", kGood);
    ASSERT_EQ(bake(), 0) << errors_;

    // The picture is named by the file's stem alone; the chrome folder does not appear in the
    // output path.
    EXPECT_EQ(pngSize(out_ / "pictures/Plate.png"), (std::pair{40, 24}));
    // The grey card is derived by rule, never drawn.
    EXPECT_EQ(pngSize(out_ / "pictures/SELECT_GRAY_BMP_TUTORIAL.png"), (std::pair{40, 24}));

    // A second bake rewrites nothing; touching the palette re-renders every picture.
    const auto before = fs::last_write_time(out_ / "pictures/Plate.png");
    ASSERT_EQ(bake(), 0) << errors_;
    EXPECT_EQ(fs::last_write_time(out_ / "pictures/Plate.png"), before);
    // The check below asks for a strictly later write time. Without the pause a coarse file clock
    // could stamp both bakes alike.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // No picture uses the added colour, so a new render here comes from the palette file having
    // changed, not from a colour in the drawing.
    write(content_ / "art/palette.yaml", std::string(kPalette) + "extra: \"#123456\"\n");
    ASSERT_EQ(bake(), 0) << errors_;
    EXPECT_GT(fs::last_write_time(out_ / "pictures/Plate.png"), before);
}

// All the bad sources go through a single bake, so this also holds the tool to reporting every
// fault it meets rather than stopping at the first.
TEST_F(BakeTest, FaultsNameTheirFileAndLine) {
    write(content_ / "art/palette.yaml", kPalette);
    write(content_ / "art/Good.svg", kGood);
    // Same stem in another folder, hence the same Good.png. The fault is laid on this file and
    // names art/Good.svg as the one that holds the name.
    write(content_ / "art/more/Good.svg", kGood);
    write(content_ / "art/Broken.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">\n"
          "  <rect width=\"4\"\n</svg>\n");
    write(content_ / "art/Unnamed.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">\n\n"
          "  <rect fill=\"{{nocolour}}\"/>\n</svg>\n");
    write(content_ / "art/Sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"/>\n");
    EXPECT_NE(bake(), 0);

    const std::string art = (content_ / "art").string();
    const struct {
        std::string fragment;
    } expected[] = {
        {art + "/Broken.svg:3: "},
        {art + "/Unnamed.svg:3: unknown palette colour 'nocolour'"},
        {art + "/Sizeless.svg:0: the picture needs width and height"},
        {art + "/more/Good.svg:0: picture Good is also made by " + art + "/Good.svg"},
    };
    // The fragment for Broken.svg ends after the line number, which leaves the wording of the XML
    // error free; the others pin their message as well.
    for (const auto& e : expected)
        EXPECT_NE(errors_.find(e.fragment), std::string::npos) << e.fragment << "\nin:\n" << errors_;
    // Good sources still bake beside the bad ones.
    EXPECT_EQ(pngSize(out_ / "pictures/Good.png"), (std::pair{40, 24}));
    EXPECT_FALSE(fs::exists(out_ / "pictures/Broken.png"));
}

// One square source, filled on its left half, becomes the icon at each size: scaled, not cropped.
TEST_F(BakeTest, TheIconIsScaledToEachSizeFromOneSquareSource) {
    write(content_ / "art/palette.yaml", kPalette);
    write(content_ / "icon/mirel.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">\n"
          "  <rect width=\"8\" height=\"16\" fill=\"{{ink}}\"/>\n</svg>\n");
    ASSERT_EQ(bake(), 0) << errors_;
    for (int side : {48, 128, 256}) {
        const fs::path png = out_ / "icon" / ("mirel-" + std::to_string(side) + ".png");
        // An assertion rather than an expectation, since the pixel reads below rely on the picture
        // having this size.
        ASSERT_EQ(pngSize(png), (std::pair{side, side})) << png;
        const auto icon = rt::BitmapData::loadPng(png.string());
        ASSERT_TRUE(icon);
        // At side 48 the ink should end at x = 24, so x = 22 is filled and x = 26 is clear; two
        // pixels of margin keep clear of a softened edge. Reading the bottom row here and the top
        // row next shows the drawing spans the full height: a 16 px drawing left unscaled would be
        // empty at (22, 47).
        EXPECT_EQ(icon->pixel(side / 2 - 2, side - 1).a, 255) << side;
        EXPECT_EQ(icon->pixel(side / 2 + 2, 0).a, 0) << side;
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    write(content_ / "icon/mirel.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"12\"/>\n");
    EXPECT_NE(bake(), 0);
    EXPECT_NE(errors_.find((content_ / "icon/mirel.svg").string() + ":0: the picture must be square"),
              std::string::npos)
        << errors_;
}

TEST_F(BakeTest, ClipsAreCheckedAgainstThePictures) {
    write(content_ / "art/palette.yaml", kPalette);
    write(content_ / "art/Plate.svg", kGood);
    // The symbol, not the file name, is what other clips refer to: Lost.yaml below places
    // PlateClip, and that reference raises no fault.
    write(content_ / "clips/Plate.yaml",
          "symbol: PlateClip\nframes: 1\nlayers:\n  - name: plate\n    keys:\n      - {frame: 1, picture: Plate}\n");
    write(content_ / "clips/Lost.yaml",
          "symbol: Lost\nframes: 2\nlayers:\n  - name: a\n    keys:\n"
          "      - {frame: 1, clip: PlateClip}\n"
          "      - {frame: 2, picture: NoSuchPicture}\n"
          "  - name: b\n    keys:\n"
          "      - {frame: 1, clip: NoSuchClip}\n");
    // The status is kept and judged later, because only the output tree tells whether this build
    // bakes clips at all.
    const int status = bake();
    if (!fs::exists(out_ / "clips")) GTEST_SKIP() << "this runtime has no clip reader, so clips are not baked";
    EXPECT_NE(status, 0);

    const std::string clips = (content_ / "clips").string();
    for (const std::string& fragment : {clips + "/Lost.yaml:7: picture NoSuchPicture is not among the pictures",
                                        clips + "/Lost.yaml:10: clip NoSuchClip is not defined in any clip file"})
        EXPECT_NE(errors_.find(fragment), std::string::npos) << fragment << "\nin:\n" << errors_;
    // A good clip reaches the package with its text unchanged, while a clip with any of these
    // faults is left out of it.
    EXPECT_EQ(read(out_ / "clips/Plate.yaml"), read(content_ / "clips/Plate.yaml"));
    EXPECT_FALSE(fs::exists(out_ / "clips/Lost.yaml"));
}

// A popup finds the frames it acts on by their labels: its clip must carry every one.
TEST_F(BakeTest, APopupClipWithoutALabelItsPopupActsOnFails) {
    write(content_ / "clips/Warp.yaml",
          "# the warp popup, its closing label lost\nsymbol: WarpPop\nframes: 17\n"
          "labels: {POP_OPEN: 2, OPEN_END: 10, POP_CLOSE: 11}\nlayers: []\n");
    // The counterpart with all four labels. It must draw no message, which shows that the check is
    // about the missing label and not about popups in general.
    write(content_ / "clips/Confirm.yaml",
          "symbol: ConfirmPop\nframes: 17\nlabels: {POP_OPEN: 2, OPEN_END: 10, POP_CLOSE: 11, CLOSE_END: 17}\n"
          "layers: []\n");
    const int status = bake();
    if (!fs::exists(out_ / "clips")) GTEST_SKIP() << "this runtime has no clip reader, so clips are not baked";
    EXPECT_NE(status, 0);
    const std::string fault = (content_ / "clips").string() + "/Warp.yaml:2: clip WarpPop has no label CLOSE_END";
    EXPECT_NE(errors_.find(fault), std::string::npos) << errors_;
    EXPECT_EQ(errors_.find("ConfirmPop"), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(out_ / "clips/Warp.yaml"));
}

}  // namespace

// A tiny episode tree: the data files come out as the game reads them, and each fault of a
// source is reported with its file and line.
TEST_F(BakeTest, DataFilesAreAssembledFromEpisodeSources) {
    // This order decides the order of the groups in scenarioData.txt: TUTORIAL before SUMIRE, with
    // BASE ahead of both although it is not listed.
    write(content_ / "episodes/order.txt", "TUTORIAL\nSUMIRE\n");
    const std::string episode =
        "no: 39\ntitle: はじめて\ncast: [ミナ]\nstartDate: 20260315\ngoalDate: 19800315\nafterDate: 20260316\n"
        "photoName: 写真\nquest: [店に入ろう]\ncolors: {ミナ: 2}\n";
    write(content_ / "episodes/TUTORIAL/episode.yaml", episode);
    // The empty cells after "end" come out as "+", as the expected sheet below shows.
    write(content_ / "episodes/TUTORIAL/scenario.tsv", "scenario_1\t+\tミナ\tこんにちは。\nend\t\t\t\n");
    // Everything up to the first line break is cut and replaced, so the two episodes differ in
    // their save number alone. This needs "no:" to stay the first line of the text above.
    write(content_ / "episodes/SUMIRE/episode.yaml", "no: 12\n" + episode.substr(episode.find('\n') + 1));
    // The second row leaves its tag as "+", which continues the block. That makes this group three
    // rows long against two in the others, and so tests the filling.
    write(content_ / "episodes/SUMIRE/scenario.tsv", "scenario_1\t+\tミナ\t一行目\n+\t+\tミナ\t二行目\nend\t+\t+\t+\n");
    write(content_ / "episodes/BASE/scenario.tsv", "base_talk_1\t+\tnone\t……。\nend\t+\t+\t+\n");
    writeTinyTown();
    ASSERT_EQ(bake(), 0) << errors_;

    const std::string stage = read(out_ / "textfile/stageData.txt");
    // Starting the search at CR LF ties it to the start of a row. The ー after ミナ is an unused cast
    // column.
    EXPECT_NE(stage.find("\r\n39\tTUTORIAL\tはじめて\tミナ\tー\t"), std::string::npos) << stage;
    EXPECT_NE(stage.find("\r\n12\tSUMIRE\t"), std::string::npos);
    // Groups share rows by position; the shorter one is filled with "+".
    EXPECT_EQ(read(out_ / "textfile/scenarioData.txt"),
              "BASE\ttag\tchar\tspeech\tTUTORIAL\ttag\tchar\tspeech\tSUMIRE\ttag\tchar\tspeech\r\n"
              "base_talk_1\t+\tnone\t……。\tscenario_1\t+\tミナ\tこんにちは。\tscenario_1\t+\tミナ\t一行目\r\n"
              "end\t+\t+\t+\tend\t+\t+\t+\t+\t+\tミナ\t二行目\r\n"
              "+\t+\t+\t+\t+\t+\t+\t+\tend\t+\t+\t+\r\n");
    // The source gives just the number 2; the bake adds the matching log colour.
    EXPECT_NE(read(out_ / "textfile/colorData.txt").find("TUTORIAL\tミナ\t2\t#2c71c9"), std::string::npos);

    // Faults: a save number used twice, a block without "end", a short dialogue line, a bad date.
    write(content_ / "episodes/SUMIRE/episode.yaml", "no: 39\n" + episode.substr(episode.find('\n') + 1));
    write(content_ / "episodes/SUMIRE/scenario.tsv", "scenario_1\t+\tミナ\n talk_x\t+\tミナ\tやあ\n");
    write(content_ / "episodes/TUTORIAL/episode.yaml",
          "no: 39\ntitle: はじめて\nstartDate: 2026031\ngoalDate: 19800315\nafterDate: 20260316\n"
          "photoName: 写真\nquest: [店に入ろう]\n");
    EXPECT_NE(bake(), 0);
    EXPECT_NE(errors_.find("SUMIRE/episode.yaml:1: save number 39 is used twice"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("SUMIRE/scenario.tsv:1: 3 cells"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("SUMIRE/scenario.tsv:2: the last block has no \"end\""), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("TUTORIAL/episode.yaml:3: \"startDate\" must be yyyymmdd"), std::string::npos) << errors_;
}

// An episode's field block is packed by its tag for the game, and a fault in it names the
// line of episode.yaml it stands on.
TEST_F(BakeTest, AnEpisodesFieldBlockIsPackedByItsTagAndItsFaultsNameTheirLine) {
    write(content_ / "episodes/order.txt", "TUTORIAL\n");
    const std::string episode =
        "no: 39\ntitle: はじめて\ncast: [ミナ]\nstartDate: 20260315\ngoalDate: 19800315\nafterDate: 20260316\n"
        "photoName: 写真\nquest: [店に入ろう]\ncolors: {ミナ: 2}\n";
    write(content_ / "episodes/TUTORIAL/episode.yaml",
          episode + "field:\n  cast:\n    - {spot: 801, bmp: 1, eventTag: 100101, talkMax: 2, solid: until clear}\n");
    write(content_ / "episodes/TUTORIAL/scenario.tsv", "scenario_1\t+\tミナ\tこんにちは。\nend\t\t\t\n");
    write(content_ / "episodes/BASE/scenario.tsv", "base_talk_1\t+\tnone\t……。\nend\t+\t+\t+\n");
    writeTinyTown();
    ASSERT_EQ(bake(), 0) << errors_;
    std::vector<std::string> faults;
    auto specs = episodespec::readPacked(read(out_ / "textfile/fieldData.yaml"), faults);
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the faults.
    EXPECT_EQ(faults, std::vector<std::string>{});
    // Needed before the lookups: operator[] would add an empty spec for an absent tag, and cast[0]
    // would then read past the end.
    ASSERT_EQ(specs.count("TUTORIAL"), 1u);
    ASSERT_EQ(specs["TUTORIAL"].cast.size(), 1u);
    EXPECT_EQ(specs["TUTORIAL"].cast[0].talkMax, 2);
    EXPECT_EQ(specs["TUTORIAL"].cast[0].solid.kind, SolidRule::UntilClear);

    write(content_ / "episodes/TUTORIAL/episode.yaml",
          episode +
              "field:\n  cast:\n    - {spot: 801, solid: sometimes}\n  talkRules: [{cast: 1, when: step 2}]\n"
              "  ownTalks: [[talk_1]]\n");
    EXPECT_NE(bake(), 0);
    for (const char* fault :
         {"TUTORIAL/episode.yaml:12: field: \"sometimes\" is no solid rule",
          "TUTORIAL/episode.yaml:13: field: \"step 2\" is no condition", "TUTORIAL/episode.yaml:14: field: "})
        EXPECT_NE(errors_.find(fault), std::string::npos) << fault << "\nin:\n" << errors_;
}

// The town's tables come out in the game's formats; a warp onto a blocked cell, an area
// rectangle that strays from the field's area table and a passer-by without a spot are
// reported with their lines.
TEST_F(BakeTest, TownTablesAreBakedAndCheckedFromTheTownSource) {
    // An empty order means no episodes at all; the town's tables must still be baked.
    write(content_ / "episodes/order.txt", "");
    write(content_ / "episodes/BASE/scenario.tsv", "base_talk_1\t+\tnone\t……。\nend\t+\t+\t+\n");
    writeTinyTown();
    ASSERT_EQ(bake(), 0) << errors_;
    const std::string map = read(out_ / "textfile/mapData.txt");
    // The top row is all edge: eight cells of chip 1 without an object, each blocked by the
    // leading 1.
    EXPECT_EQ(map.substr(0, map.find("\r\n")),
              "1,001,000\t1,001,000\t1,001,000\t1,001,000\t1,001,000\t1,001,000\t"
              "1,001,000\t1,001,000");
    EXPECT_NE(map.find("\t1,001,005\t"), std::string::npos) << "the tree blocks its cell";
    // The spot number stands in one cell only, while the cell to its right carries 000 with the
    // same tag.
    EXPECT_NE(map.find("\t9,001,801,100101\t9,001,000,100101\t"), std::string::npos) << map;
    EXPECT_NE(read(out_ / "textfile/warpData.txt").find("\r\n1\tJINJA\t神社\tnone\t1\t2\t2\t0\t0\t2\tnone\r\n"),
              std::string::npos);
    const std::string mobs = read(out_ / "textfile/mobData.txt");
    // The tag 100101 is not in mobs.yaml; it is taken from spot 801 in the town. Row 2 is a filler
    // row.
    EXPECT_NE(mobs.find("\r\n1\t801\t少年\t3\t100101\t1\r\n2\t0\tnone\t0\t0\t0\r\n"), std::string::npos) << mobs;
    // One heading and 50 rows, however few passers-by there are.
    EXPECT_EQ(std::count(mobs.begin(), mobs.end(), '\n'), 51);
    EXPECT_TRUE(fs::exists(out_ / "pictures/TOWN_MAP_BMP.png"));

    writeTinyTown("[4, 3]");  // its 2 x 2 cells reach the person's
    EXPECT_NE(bake(), 0);
    EXPECT_NE(errors_.find("town/warps.yaml:2: warp JINJA arrives on a blocked cell at (4, 3)"), std::string::npos)
        << errors_;

    write(content_ / "town/town.yaml",
          "size: [8, 8]\nstart: [2, 2]\nground: grass\nchips:\n  grass: {no: 1}\n"
          "areas:\n  - {name: JINJA, chip: grass, rects: [[1, 1, 3, 3]]}\n");
    write(content_ / "town/mobs.yaml", "mobs:\n  - {spot: 801, name: 少年, bmp: 3}\n");
    EXPECT_NE(bake(), 0);
    EXPECT_NE(errors_.find("town/town.yaml:7: 9 cells of this rectangle are not in JINJA"), std::string::npos)
        << errors_;
    EXPECT_NE(errors_.find("town/mobs.yaml:2: passer-by spot 801 is not a person's spot"), std::string::npos)
        << errors_;
}
