/*
 * Writes tiny data files into a temporary folder, loads them through TextManager and compares what
 * Tables answers with values that can be read off the rows. Tests that need data build their own
 * Fixture, so they share no state; the town geometry test calls static functions and needs no
 * files. Much of the checking is about misses: an unknown row, column, label or map cell must give
 * a fixed fallback and not an error. A missing file, in contrast, must throw.
 */
#include <gtest/gtest.h>

#include "Tables.h"
#include "runtime/Files.h"
#include "support/TempDir.h"
#include "system/TextManager.h"

namespace {

// Small data files in the shipped formats; LF, CR LF and CR line ends mixed on purpose.
struct Fixture {
    // Declaration order matters: texts is built from dir.path and t from texts, so the folder has
    // to come first and is destroyed last.
    testsupport::TempDir dir;
    TextManager texts{dir.path};
    Tables t{texts};
    Fixture() {
        // Builds one row of 23 cells: number, tag, title, ten names, then ten further values.
        // Counted from 0, the names fill cells 3 to 12, the 12 after them is cell 13 and BGM_AFTER
        // is cell 22.
        auto stage = [](const char* no, const char* tag) {
            std::string row = std::string(no) + "\t" + tag + "\tタイトル" + tag;
            for (int i = 1; i <= 10; ++i) row += i == 1 ? "\tカナ" : "\tー";
            return row + "\t12\t1\t20240401\t20230401\t20240501\t写真\t2\tJINJA\tSAKURA\tBGM_AFTER";
        };
        // The blank lines around the table must be dropped, or the header would not be row 0.
        // Stage numbers are row positions: stage 1 is TUTORIAL with save number 39, stage 2 is
        // SUMIRE with save number 1.
        write("stageData.txt", "  \nno\ttag\tx\n" + stage("39", "TUTORIAL") + "\r\n" + stage("1", "SUMIRE") + "\n\n");
        // Four columns form a group, named by its first header cell: BASE on the left, SUMIRE on
        // the right. The groups are filled independently, so an end row on one side says nothing
        // about the other.
        write("scenarioData.txt",
              "BASE\ttag\tchar\tspeech\tSUMIRE\ttag\tchar\tspeech\r"
              "base_talk_1\t+\tnone\tやあ\tscenario_1\t+\tカナ\t一行目\r"
              "end\t+\t+\t+\tnote\tLARGE\t店主\t二行目\r"
              "+\t+\t+\t+\tend\t+\t+\t+\r"
              "base_mob_talk_801\t+\tx\t町の声\tscenario_1\t+\tx\t下の同じ名前\r"
              "end\t+\t+\t+\tend\t+\t+\t+\r"
              "+\t+\t+\t+\tbase_talk_1\t+\tnone\tこの日の声\r"
              "+\t+\t+\t+\tend\t+\t+\t+");
        write("hintData.txt",
              "no\ttag\tt\tstepNum\ticonNum\ts1\ts2\ts3\ts4\ts5\ts6\ts7\ts8\tA\tB\tC\tD\tE\tF\n"
              "1\tSUMIRE\tt\t2\t1\tA_一\tB_二\tnone\tnone\tnone\tnone\tnone\tnone\t901\t0\t0\t0\t0\t0\n");
        // The map has no header row, so its first line is already y = 0.
        write("mapData.txt", "1,000,000\t9,091,491,999992\t0,000\n0,001,000,100704\t1,000,000\t1,000,000\n");
        write("warpData.txt",
              "no\ttag\tmapName\tdetail\ttownNo\tx\ty\tz\th\tarea\tc\n"
              "1\tJINJA\t神社\tnone\t1\t90\t60\t0\t0\t1\tc\n");
        write("mobData.txt", "no\tpos\tname\tbmp\tevent\ttalk\n1\t801\tx\t3\t100801\t0\n2\t0\tnone\t0\t0\t0\n");
        write("itemData.txt", "no\ttag\tt\tstepNum\ti1\ti2\ti3\ti4\n1\tSUMIRE\tt\t1\t鍵\tnone\tnone\tnone\n");
        write("questData.txt",
              "no\ttag\tstepNum\ts0\ts1\ts2\ts3\ts4\ts5\ts6\ts7\n1\tSUMIRE\t2\t探す\t渡す\tnone\tnone\tnone\tnone\tnone"
              "\tnone\n");
        write("colorData.txt",
              "ステージ\t名前\t吹き出しカラー\tログカラー\nSUMIRE\tカナ\t3\t#894fc5\n"
              "SUMIRE\t店主\t1\t#d1385c\nTUTORIAL\tミオ\t2\t#2c71c9\n");
        // Has to follow the writes. Tables was constructed while texts was still empty, so its
        // answers depend on what is loaded here.
        texts.addAll();
    }
    // A separate void function because ASSERT_TRUE returns from where it stands, which a
    // constructor does not allow. A failed write is reported, but the constructor carries on.
    void write(const char* name, const std::string& text) { ASSERT_TRUE(rt::files::writeText(dir.path / name, text)); }
};

}  // namespace

TEST(Tables, EpisodeRowsAnswerByColumnAndOutsideRowsAnswerTheHeader) {
    Fixture f;
    EXPECT_EQ(f.t.getStageNum(), 2);
    EXPECT_EQ(f.t.getSaveKanriNo(1), 39);
    EXPECT_EQ(f.t.getStageTag(2), "SUMIRE");
    EXPECT_EQ(f.t.getStageCharName1(2), "カナ");
    EXPECT_EQ(f.t.getStageCharName10(2), "ー");
    EXPECT_EQ(f.t.getStageSection2No(2), 12);
    EXPECT_EQ(f.t.getStageGoalDate(2), "20230401");
    EXPECT_EQ(f.t.getStageWarpTag2(2), "SAKURA");
    EXPECT_EQ(f.t.getStageAfterBGM(1), "BGM_AFTER");
    // Outside the table: the header row, whose words read as 0; a column it lacks reads empty.
    EXPECT_EQ(f.t.getStageTag(99), "tag");
    // The header's first cell is the word "no", which converts to 0.
    EXPECT_EQ(f.t.getSaveKanriNo(-1), 0);
    EXPECT_EQ(f.t.getStageAfterBGM(0), "");
    // Names stop at 10. Without that bound, index 11 would run on into the next cell and answer
    // "12".
    EXPECT_EQ(f.t.getStageCharName(2, 11), "");
}

TEST(Tables, ScenarioBlocksRunToTheirEndRow) {
    Fixture f;
    using L = std::vector<Tables::Line>;
    // SUMIRE holds scenario_1 twice and the upper one wins. The label's own row is the first line
    // of the block, the end row is left out, and the group's first column (scenario_1, note) is
    // not part of a Line.
    EXPECT_EQ(f.t.getScenarioArr(2, "scenario_1"), (L{{"+", "カナ", "一行目"}, {"LARGE", "店主", "二行目"}}));
    EXPECT_EQ(f.t.getScenarioBaseArr("base_talk_1"), (L{{"+", "none", "やあ"}}));
    // No group for the tag: the BASE group; no such block: from the header down to the first end.
    EXPECT_EQ(f.t.getScenarioArr(1, "base_talk_1"), (L{{"+", "none", "やあ"}}));
    EXPECT_EQ(f.t.getScenarioArr(2, "scenario_9").front(), (Tables::Line{"tag", "char", "speech"}));
}

TEST(Tables, AnEpisodesOwnBlockOfASharedLabelTakesPrecedence) {
    Fixture f;
    using L = std::vector<Tables::Line>;
    EXPECT_EQ(f.t.getScenarioBaseArr(2, "base_talk_1"), (L{{"+", "none", "この日の声"}}));
    // A shared label the episode leaves alone, an episode without a group, a stage outside
    // the table, and a label that only the header row holds: the shared block.
    EXPECT_EQ(f.t.getScenarioBaseArr(2, "base_mob_talk_801"), (L{{"+", "x", "町の声"}}));
    EXPECT_EQ(f.t.getScenarioBaseArr(1, "base_talk_1"), (L{{"+", "none", "やあ"}}));
    EXPECT_EQ(f.t.getScenarioBaseArr(99, "base_talk_1"), (L{{"+", "none", "やあ"}}));
    // SUMIRE is a header cell of the episode's own group. If the search for an own block included
    // row 0, it would match there and return the episode's lines instead of the shared ones.
    EXPECT_EQ(f.t.getScenarioBaseArr(2, "SUMIRE"), f.t.getScenarioBaseArr("SUMIRE"));
    EXPECT_EQ(f.t.getScenarioBaseArr("base_talk_1"), (L{{"+", "none", "やあ"}}));
}

TEST(Tables, HintsWarpsMobsItemsQuestsAndColours) {
    Fixture f;
    const int h = f.t.getHintNoByStageNo(2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(f.t.getHintStepNum(h), 2);
    EXPECT_EQ(f.t.getHintStep(h, 2), "B_二");
    EXPECT_EQ(f.t.getHintIconPos(h, 1), 901);
    // There are eight steps; the cell after the eighth is the icon position 901 and must not leak
    // out as step 9.
    EXPECT_EQ(f.t.getHintStep(h, 9), "");
    EXPECT_EQ(f.t.getHintStepNum(f.t.getHintNoByStageNo(1)), 0);  // no hint row: the header
    EXPECT_EQ(f.t.getWarpNoByTag("JINJA"), 1);
    EXPECT_EQ(f.t.getWarpX(1), 90);
    EXPECT_EQ(f.t.getWarpNoByTag("jinja"), 0);
    // The length counts the header, so valid mob numbers run from 1 to length - 1.
    EXPECT_EQ(f.t.getMobDataLength(), 3);
    EXPECT_EQ(f.t.getMobEventNo(1), 100801);
    EXPECT_EQ(f.t.getMobBmpNo(2), 0);
    EXPECT_EQ(f.t.getItemComment(f.t.getItemNoByStageTag("SUMIRE"), 1), "鍵");
    const int q = f.t.getQuestNoByStageNo(2);
    EXPECT_EQ(f.t.getQuestStepNum(q), 2);
    EXPECT_EQ(f.t.getQuestContents(q, 1), "渡す");
    EXPECT_EQ(f.t.getColorFukidashiByName("カナ", "SUMIRE"), 3);
    EXPECT_EQ(f.t.getColorFukidashiByName("店主", "SUMIRE"), 10);  // listed, but the shopkeeper always wins
    // No colour row names this speaker and X is no episode here, so the colour comes from the name
    // alone.
    EXPECT_EQ(f.t.getColorLogByName("幼い少年", "X"), "#2ea32b");
    EXPECT_EQ(f.t.getColorFukidashiByName("ミオ", "SUMIRE"), 9);  // another episode's speaker
    EXPECT_EQ(f.t.getColorLogByName("誰か", "SUMIRE"), "#a2837c");
}

TEST(Tables, MapCellsDecodeByPositionAndOutsideCellsAreBlocked) {
    Fixture f;
    EXPECT_EQ(f.t.getMapLength_X(), 3);
    EXPECT_EQ(f.t.getMapLength_Y(), 2);
    EXPECT_EQ(f.t.getMapEvent(0, 0), "0");
    // The cell is 9,091,491,999992: character 0 is the walk code, 2 to 4 the chip, 6 to 8 the
    // object and 10 onwards the event. Shorter cells simply lack the later parts.
    EXPECT_EQ(f.t.getMapData(1, 0), 9);
    EXPECT_EQ(f.t.getMapChip(1, 0), "091");
    EXPECT_EQ(f.t.getMapObject(1, 0), "491");
    EXPECT_EQ(f.t.getMapEvent(1, 0), "999992");
    EXPECT_EQ(f.t.getMapObject(2, 0), "");  // five characters
    EXPECT_EQ(f.t.getMapEvent(0, 1), "100704");
    // One step past the left, right and lower edges, and well past the upper one. Walk code 1
    // makes the outside blocked, and event "0" means none.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -5}}) {
        EXPECT_EQ(f.t.getMapData(x, y), 1);
        EXPECT_EQ(f.t.getMapEvent(x, y), "0");
    }
}

TEST(Tables, TownGeometryAndLayoutOffset) {
    const std::tuple<int, int, int> areas[] = {
        {78, 30, Tables::AREA_SAKURA},    {79, 30, Tables::AREA_JINJA},   {96, 30, Tables::AREA_JINJA},
        {97, 30, Tables::AREA_SCHOOL},    {156, 30, Tables::AREA_SCHOOL}, {157, 30, Tables::AREA_SANDO},
        {157, 31, Tables::AREA_SCHOOL},   {78, 43, Tables::AREA_JINJA},   {138, 120, Tables::AREA_CHILD},
        {139, 120, Tables::AREA_KOEN},    {96, 144, Tables::AREA_TEIEN},  {97, 186, Tables::AREA_YAKUBA},
        {157, 187, Tables::AREA_STATION}, {0, 0, Tables::AREA_SAKURA},
    };
    // Most points sit in pairs on both sides of a border, such as x = 78 and 79 at y = 30, so a
    // border moved by one cell fails here.
    for (auto [x, y, area] : areas) EXPECT_EQ(Tables::checkActiveArea(x, y), area) << x << "," << y;
    EXPECT_TRUE(Tables::checkHeight96(19, 19));
    EXPECT_TRUE(Tables::checkHeight96(186, 54));
    for (auto [x, y] : {std::pair{18, 19}, {79, 30}, {102, 54}, {103, 55}}) EXPECT_FALSE(Tables::checkHeight96(x, y));
    // The expected values follow (1120 - h) / 2, cut towards zero and held at -75 or above: 1000
    // gives 60, 1121 gives 0, 1123 gives -1, and 1400 would give -140 but stops at -75.
    for (auto [h, y] : {std::pair{1120, 0}, {1000, 60}, {1121, 0}, {1123, -1}, {1270, -75}, {1400, -75}})
        EXPECT_EQ(Tables::stdYFor(h), y) << h;
}

TEST(TextManager, MissingFileIsAClearErrorAndLineEndsNormalise) {
    testsupport::TempDir d;
    TextManager texts(d.path);
    try {
        texts.addFile("stageData.txt");
        FAIL() << "no error";
    } catch (const DataFileError& e) {
        EXPECT_NE(std::string(e.what()).find("stageData.txt"), std::string::npos);
    }
    // Outer white space goes, and CR LF, LF and CR all become a single CR, while tabs between
    // cells stay.
    EXPECT_EQ(TextLoader::normalise(" \r\na\tb\r\nc\rd\n\n "), "a\tb\rc\rd");
    EXPECT_EQ(texts.getLoadText("never.txt"), "");
}
