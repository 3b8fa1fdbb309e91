// The content checker on a small package of one episode: the package as written passes,
// and each kind of fault put into it is reported once, with its file, line and place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "Check.h"
#include "game/EpisodeSpec.h"
#include "game/GAME_BASE.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The table behind the episode FIX. The object is static because its address is handed to the
// registry, which goes on using it between tests. Its numbers must agree with goodPackage() and
// town().
const EpisodeSpec& fixSpec() {
    // Spot 801 and tag 100501 are on the map, bmp 10 asks for the CHARACTER_BMP_10 pictures,
    // talkMax 1 for the block talk_1_1, and one item for ITEM_BMP_FIX_1. Exit 7 is answered by the
    // script although there is only one figure.
    static const EpisodeSpec s{
        .cast = {{.spot = 801, .bmp = 10, .eventTag = 100501, .talkMax = 1}},
        .figures = {{.spot = 701}},
        .items = 1,
        .ownExits = {7},
    };
    return s;
}

// The package's files by name, as text; rows joined with CR LF.
using Files = std::map<std::string, std::string>;

// The last row is ended too, so the n-th string is line n of the file, which is how the expected
// line numbers below can be counted.
std::string rows(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

struct Cell {
    int x, y;
};

// An 8 x 8 town: a tree on grass, the cast member's spot 801 with its talk tag, a passer-by
// on 802, the photo spot 605 with its place tag, the section-2 place 400007 and the closing
// scene's figure 701 beside it. A larger town moves the figure or the talk tag apart.
std::string town(int size = 8, Cell figure = {6, 4}, Cell talk = {2, 2}) {
    std::string out;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::string c = "0,000,000";
            if (x == 1 && y == 1) c = "1,001,005";
            if (x == talk.x && y == talk.y) c = "9,000,000,100501";
            // By default the talk tag lies on the spot itself, and this line replaces the bare tag
            // cell set just before. With the talk elsewhere, say (30, 30), the spot stays here
            // without a tag and the tag keeps its own cell.
            if (x == 2 && y == 2) c = talk.x == 2 && talk.y == 2 ? "9,000,801,100501" : "9,000,801";
            if (x == figure.x && y == figure.y) c = "0,000,701";
            if (x == 5 && y == 2) c = "9,000,802,100601";
            if (x == 2 && y == 5) c = "9,000,605,500501";
            if (x == 5 && y == 5) c = "9,000,000,400007";
            out += (x ? "\t" : "") + c;
        }
        out += "\r\n";
    }
    return out;
}

// Builds a fresh package on each call, so a test can damage its copy freely. The files refer to
// one another by tag, spot and name; a change in one usually needs its match in another, or the
// package has more than one fault.
Files goodPackage() {
    Files f;
    // Faults count columns from 0: startDate is column 15 here, and stepNum in questData.txt is
    // column 2.
    f["textfile/stageData.txt"] = rows(
        {"no\ttag\tタイトル\tcharName1\tcharName2\tcharName3\tcharName4\tcharName5\tcharName6\tcharName7\tcharName8\t"
         "charName9\tcharName10\tsection2No\tsection2Trigger\tstartDate\tgoalDate\tafterDate\tphotoName\trestrictArea\t"
         "warp1\twarp2\tafterSound",
         "5\tFIX\t春の宿題\t少女\tー\tー\tー\tー\tー\tー\tー\tー\tー\t7\t1\t20240301\t19800301\t19800302\t桜の下\t1\t"
         "JINJA\tJINJA\tBGM_AFTER"});
    f["textfile/scenarioData.txt"] = rows({
        "BASE\ttag\tchar\tspeech\tFIX\ttag\tchar\tspeech",
        "base_mob_talk_802\t+\t八百屋\t今日は大根が安いよ。\tscenario_1\t+\t店主\tいらっしゃい。",
        "end\t+\t+\t+\t+\tdelay12\t由香\t$昔$のことを、##思い出したくて。",
        "+\t+\t+\t+\tend\t+\t+\t+",
        "+\t+\t+\t+\tscenario_2\tchange0R\t旅人\tよかった。",
        "+\t+\t+\t+\tend\t+\t+\t+",
        "+\t+\t+\t+\tscenario_3\tplaySE_DOOR_OPEN\t店主\tおかえりなさい。",
        "+\t+\t+\t+\tend\t+\t+\t+",
        "+\t+\t+\t+\tscenario_4\t+\tnone\t一年後の春。",
        "+\t+\t+\t+\tend\t+\t+\t+",
        "+\t+\t+\t+\ttalk_opening\tNEXTQUEST\tnone\t（あの子を探そう）",
        "+\t+\t+\t+\tend\t+\t+\t+",
        "+\t+\t+\t+\ttalk_1_1\tkaiwa_get_item1\t少女\tこれ、あげる。",
        "+\t+\t+\t+\t+\tselect\t少女\tどっちにする？",
        "+\t+\t+\t+\t+\t+\t少女\t赤@白",
        "+\t+\t+\t+\t+\twarpJINJA\t+\t+",
        "+\t+\t+\t+\tend\t+\t+\t+",
        "+\t+\t+\t+\tbase_mob_talk_802\t+\t八百屋\t今日は、かぶがいいよ。",
        "+\t+\t+\t+\tend\t+\t+\t+",
        "+\t+\t+\t+\ttalk_sure\t+\t少女\tまたね。",
        "+\t+\t+\t+\tend\t+\t+\t+",
    });
    f["textfile/hintData.txt"] = rows(
        {"no\ttag\tタイトル\tstepNum\ticonNum\tstep1\tstep2\tstep3\tstep4\tstep5\tstep6\tstep7\tstep8\ticonA\ticonB\t"
         "iconC\ticonD\ticonE\ticonF",
         "1\tFIX\t春の宿題\t1\t1\tA_"
         "「npc1」に話しかけよう\tnone\tnone\tnone\tnone\tnone\tnone\tnone\t605\t0\t0\t0\t0\t0"});
    f["textfile/mapData.txt"] = town();
    f["textfile/warpData.txt"] =
        rows({"no\ttag\tmapName\tdetailName\ttownNo\tcellX\tcellY\tplayerZ\theightStep\t"
              "activeAreaNo\tcomment",
              "1\tJINJA\t神社\tnone\t1\t3\t3\t0\t0\t2\tnone"});
    // The name must be the speaker of base_mob_talk_802 in the sheet, and the event number the tag
    // beside spot 802 in town().
    f["textfile/mobData.txt"] = rows({"no\tpositionNo\tname\tbmpNo\teventNo\ttalkNo", "1\t802\t八百屋\t20\t100601\t1"});
    f["textfile/itemData.txt"] = rows(
        {"no\ttag\tタイトル\tstepNum\titem1\titem2\titem3\titem4", "1\tFIX\t春の宿題\t1\t赤い傘\tnone\tnone\tnone"});
    // Two quest lines go with the single NEXTQUEST in talk_opening: the header starts on the first
    // line and is moved on once. The two quest cases below upset this balance from either side.
    f["textfile/questData.txt"] = rows({"no\ttag\tstepNum\tstep0\tstep1\tstep2\tstep3\tstep4\tstep5\tstep6\tstep7",
                                        "1\tFIX\t2\t少女を探そう\t少女と話そう\tnone\tnone\tnone\tnone\tnone\tnone"});
    // One row for each of the story's speakers other than the shopkeeper, 店主, who speaks without a
    // row here and raises no fault.
    f["textfile/colorData.txt"] = rows({"ステージ\t名前\t吹き出しカラー\tログカラー", "FIX\t少女\t1\t#d1385c",
                                        "FIX\t由香\t2\t#2c71c9", "FIX\t旅人\t3\t#894fc5"});
    // The pictures are empty files, which is enough because the package passes on their names
    // alone. The list holds just what FIX, the town and the passer-by ask for, so that erasing one
    // entry yields one fault.
    for (const char* p :
         {"SELECT_BMP_FIX",       "SELECT_GRAY_BMP_FIX", "STAGE_NAME_BMP_FIX", "PHOTO_BMP_FIX",
          "ITEM_BMP_FIX_1",       "CHARACTER_BMP_10_1",  "CHARACTER_BMP_10_2", "CHARACTER_BMP_10_3",
          "CHARACTER_BMP_10_4",   "CHARACTER_BMP_20_1",  "CHARACTER_BMP_20_2", "CHARACTER_BMP_20_3",
          "CHARACTER_BMP_20_4",   "MAP_CHIP_BMP_1",      "MAP_OBJECT_BMP_5",   "MAP_SHADOW_BMP_CHARACTER",
          "MAP_SHADOW_BMP_SMALL", "FUKIDASHI_BMP_ALERT", "FUKIDASHI_BMP_TALK", "FUKIDASHI_BMP_PHOTO",
          "SHOP_CLIENT_FIX"})
        f[std::string("pictures/") + p + ".png"] = "";
    for (const char* s : {"SE_DOOR_OPEN", "BGM_AFTER"}) f[std::string("sound/") + s + ".ogg"] = "";
    return f;
}

// The search resumes behind the inserted text, so it ends even when the new text contains the old
// one. An unknown file name throws from at() instead of creating an entry.
void replaceAll(Files& f, const std::string& file, const std::string& from, const std::string& to) {
    std::string& t = f.at(file);
    for (auto at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
        t.replace(at, from.size(), to);
}

// Changes the first occurrence only, so the text searched for must be long enough to hit the
// intended row: "少女\tまたね" rather than "少女".
void replace(Files& f, const std::string& file, const std::string& from, const std::string& to) {
    std::string& t = f.at(file);
    const auto at = t.find(from);
    // Without this, a case whose text no longer occurs would check an undamaged package. The
    // assertion leaves this helper, not the test that called it, but the test is marked as failed.
    ASSERT_NE(at, std::string::npos) << from;
    t.replace(at, from.size(), to);
}

// Tests hand a set of files to errorsOf() and compare the faults that come back. The registration
// of FIX is shared by the whole suite, while the folder and the run counter are new for each test.
class CheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once, before the first test of the suite. The factory returns a null pointer: the
        // episode has its table here but no game object behind it.
        GAME_BASE::registerEpisode(
            "FIX", [](FieldContext) { return std::shared_ptr<GAME_BASE>(); }, &fixSpec());
    }

    // Writes the files out as a package, checks it and returns copies of the errors. Warnings are
    // dropped, so a test that wants them has to call checkPackage itself.
    std::vector<check::Fault> errorsOf(const Files& files) {
        // Every run gets its own folder, app1, app2 and so on. In a shared one, a picture erased
        // for one case would still lie there from the run before.
        const fs::path app = dir.path / ("app" + std::to_string(++runs));
        for (const auto& [name, text] : files) {
            fs::create_directories((app / name).parent_path());
            // Binary mode keeps CR LF as written; text mode on Windows would turn it into CR CR
            // LF. The stream is a temporary, so the file is closed before the check reads it.
            std::ofstream(app / name, std::ios::binary) << text;
        }
        // The real fonts are copied in because the glyph, line fit and name plate cases depend on
        // which characters the fonts hold and how wide they are.
        fs::create_directories(app / "fonts");
        for (const auto& e : fs::directory_iterator(fs::path(MIREL_TEST_APP_DIR) / "fonts"))
            fs::copy_file(e.path(), app / "fonts" / e.path().filename());
        std::vector<check::Fault> out;
        // Kept in a variable so that it outlives the loop over what faults() hands out.
        const check::Report report = check::checkPackage(app);
        for (const check::Fault& f : report.faults())
            if (!f.warning) out.push_back(f);
        return out;
    }

    testsupport::TempDir dir{"-check"};
    int runs = 0;
};

TEST_F(CheckTest, TheFixturePackagePasses) {
    const auto errors = errorsOf(goodPackage());
    // Each error is added as a failure of its own, so all of them are shown. Every other test
    // leans on this one: a fault in the untouched package would be counted in each of them.
    for (const auto& e : errors) ADD_FAILURE() << e.text();
}

// The fixture has no section-2 figures, but its script answers exit 7 itself.
TEST_F(CheckTest, AClosingSceneExitIsAFigureOrOneTheScriptAnswers) {
    const std::string sheet = "textfile/scenarioData.txt";
    Files own = goodPackage();
    replace(own, sheet, "change0R", "charExit7");
    for (const auto& e : errorsOf(own)) ADD_FAILURE() << e.text();
    Files other = goodPackage();
    // Exit 6 is neither the one figure of the table nor in ownExits, so it must be reported.
    replace(other, sheet, "change0R", "charExit6");
    const auto errors = errorsOf(other);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with the fragment. What follows it, here the list of valid numbers, is left open.
    EXPECT_EQ(
        errors[0].text().rfind("textfile/scenarioData.txt:5: group FIX, block scenario_2: \"charExit6\": section-2 "
                               "figures 6 is not one of",
                               0),
        0u)
        << errors[0].text();
}

struct Case {
    const char* kind;
    // Applied to a fresh good package, which it changes in place.
    std::function<void(Files&)> fault;
    const char* expected;  // the start of the one line reported
};

TEST_F(CheckTest, EachFaultIsReportedOnceWithItsPlace) {
    // The cases capture these two names by reference, so they have to live as long as the list.
    const std::string stage = "textfile/stageData.txt", sheet = "textfile/scenarioData.txt";
    // Each entry does one thing to the good package, and where that would trip a second check, it
    // also repairs the side effect. A new entry has to do the same, because the loop below accepts
    // exactly one error.
    const std::vector<Case> cases = {
        {"format: a date", [&](Files& f) { replace(f, stage, "20240301", "20240231"); },
         "textfile/stageData.txt:2: column 15 holds \"20240231\", not a yyyymmdd date"},
        {"format: an empty cell", [&](Files& f) { replace(f, "textfile/questData.txt", "1\tFIX\t2", "1\tFIX\t"); },
         "textfile/questData.txt:2: empty cell in column 2"},
        {"format: a byte-order mark", [&](Files& f) { f.at("textfile/itemData.txt").insert(0, "\xEF\xBB\xBF"); },
         "textfile/itemData.txt:1: byte-order mark"},
        {"tags: a block not closed",
         [&](Files& f) { replace(f, sheet, "またね。\r\n+\t+\t+\t+\tend", "またね。\r\n+\t+\t+\t+\t+"); },
         "textfile/scenarioData.txt:20: group FIX, block talk_sure: the block is not closed"},
        {"tags: a talk the table asks for", [&](Files& f) { replace(f, sheet, "\ttalk_1_1\t", "\ttalk_1_9\t"); },
         "textfile/scenarioData.txt:1: group FIX: no block talk_1_1, which the field asks for"},
        {"tags: no quest row",
         [&](Files& f) {
             // The heading stays, so the file itself is well formed and only the row for FIX is
             // absent. The fault is laid on the episode's line in stageData.txt.
             f.at("textfile/questData.txt") =
                 rows({"no\ttag\tstepNum\tstep0\tstep1\tstep2\tstep3\tstep4\tstep5\tstep6\tstep7"});
         },
         "textfile/stageData.txt:2: episode FIX: no row in questData.txt"},
        {"commands: an unknown direction", [&](Files& f) { replace(f, sheet, "NEXTQUEST", "NEXTQUESTjump"); },
         "textfile/scenarioData.txt:11: group FIX, block talk_opening: \"NEXTQUESTjump\" is no stage direction of the "
         "field"},
        {"commands: a story direction out of place", [&](Files& f) { replace(f, sheet, "delay12", "kaiwa_get_item1"); },
         "textfile/scenarioData.txt:3: group FIX, block scenario_1: \"kaiwa_get_item1\" is no stage direction of the "
         "story"},
        {"commands: the seated keeper brought in beside the entering one",
         [&](Files& f) { replace(f, sheet, "delay12", "charEnter1"); },
         "textfile/scenarioData.txt:3: group FIX, block scenario_1: \"charEnter1\" in scenario_1 shows the seated "
         "keeper"},
        {"commands: an item out of range", [&](Files& f) { replace(f, sheet, "kaiwa_get_item1", "kaiwa_get_item2"); },
         "textfile/scenarioData.txt:13: group FIX, block talk_1_1: \"kaiwa_get_item2\": item 2 is not one of"},
        {"commands: an unknown warp", [&](Files& f) { replace(f, sheet, "warpJINJA", "warpKOEN"); },
         "textfile/scenarioData.txt:16: group FIX, block talk_1_1: \"warpKOEN\": warp tag KOEN is not in warpData.txt"},
        {"commands: a choice without its two answers", [&](Files& f) { replace(f, sheet, "赤@白", "赤白"); },
         "textfile/scenarioData.txt:15: group FIX, block talk_1_1: the row after \"select\""},
        {"speakers: not in the cast", [&](Files& f) { replace(f, sheet, "少女\tまたね", "老人\tまたね"); },
         "textfile/scenarioData.txt:20: group FIX, block talk_sure: speaker \"老人\" is not in the cast of FIX"},
        {"speakers: no colour row",
         [&](Files& f) { replace(f, "textfile/colorData.txt", "FIX\t旅人\t3\t#894fc5\r\n", ""); },
         "textfile/scenarioData.txt:5: group FIX, block scenario_2: speaker \"旅人\" has no row in colorData.txt"},
        {"speakers: no such passer-by", [&](Files& f) { replace(f, sheet, "八百屋\t今日", "魚屋\t今日"); },
         "textfile/scenarioData.txt:2: group BASE, block base_mob_talk_802: speaker \"魚屋\" is no passer-by"},
        {"speakers: another spot's passer-by",
         [&](Files& f) {
             // The fishmonger must first exist as a passer-by on another spot; otherwise the
             // speaker would be unknown, which is the case before this one.
             f.at("textfile/mobData.txt") += "2\t803\t魚屋\t0\t0\t0\r\n";
             replace(f, sheet, "八百屋\t今日", "魚屋\t今日");
         },
         "textfile/scenarioData.txt:2: group BASE, block base_mob_talk_802: speaker \"魚屋\" is not the passer-by of "
         "this spot, 八百屋"},
        {"speakers: an episode's own talk for a passer-by",
         [&](Files& f) { replace(f, sheet, "八百屋\t今日は、かぶ", "少女\t今日は、かぶ"); },
         "textfile/scenarioData.txt:18: group FIX, block base_mob_talk_802: speaker \"少女\" is no passer-by"},
        {"pictures: the photo", [&](Files& f) { f.erase("pictures/PHOTO_BMP_FIX.png"); },
         "pictures/PHOTO_BMP_FIX.png: episode FIX: missing: the episode's photo"},
        {"sounds: not registered", [&](Files& f) { replace(f, sheet, "playSE_DOOR_OPEN", "playSE_DOORBELL"); },
         "textfile/scenarioData.txt:7: group FIX, block scenario_3: sound SE_DOORBELL is not registered"},
        {"sounds: not in the package", [&](Files& f) { f.erase("sound/SE_DOOR_OPEN.ogg"); },
         "textfile/scenarioData.txt:7: group FIX, block scenario_3: sound SE_DOOR_OPEN is missing from sound/"},
        {"glyphs: a speech", [&](Files& f) { replace(f, sheet, "一年後の春。", "一年後の春\xF0\x9F\x90\x88"); },
         "textfile/scenarioData.txt:9: group FIX, block scenario_4: no glyph in the rounded gothic for "
         "\"\xF0\x9F\x90\x88\""},
        {"line fit: too wide",
         [&](Files& f) {
             replace(f, sheet, "一年後の春。", "一年後の春、桜の並木道を歩いていると、あの日と同じ風が吹いた。");
         },
         "textfile/scenarioData.txt:9: group FIX, block scenario_4: row 1 is"},
        {"line fit: a row starting with 、", [&](Files& f) { replace(f, sheet, "ことを、##", "ことを##、"); },
         "textfile/scenarioData.txt:3: group FIX, block scenario_1: row 2 starts with 、"},
        {"line fit: a second break", [&](Files& f) { replace(f, sheet, "よかった。", "よ##か##った。"); },
         "textfile/scenarioData.txt:5: group FIX, block scenario_2: a second \"##\""},
        {"map: a spot nowhere on the map",
         [&](Files& f) { replace(f, "textfile/mapData.txt", "9,000,801,", "9,000,000,"); },
         "textfile/stageData.txt:2: episode FIX: the spot of cast member 1 801 is nowhere on the map"},
        {"map: a warp tag of the episode", [&](Files& f) { replace(f, stage, "\tJINJA\tJINJA\t", "\tKOEN\tJINJA\t"); },
         "textfile/stageData.txt:2: episode FIX: warp1 KOEN is not in warpData.txt"},
        // The player stands on the section-2 place (5, 5), drawn at (256, 480): a figure 11
        // cells down the y axis stands at x 640, half its body past the stage's edge.
        {"view: a closing figure past the edge",
         [&](Files& f) {
             // 11 cells of 32 px each take the body's middle from x 288 to 640, the right edge;
             // the 28 px reported are half a body.
             f.at("textfile/mapData.txt") = town(20, {5, 16});
         },
         "textfile/scenarioData.txt:5: group FIX, block scenario_2: section-2 figure 1 at (5, 16) is out of view from "
         "the section-2 place at (5, 5): 28 px past the right edge"},
        {"view: a closing figure across the town",
         [&](Files& f) {
             // 31 cells along x instead of 11 along y: the 20 more cells add 20 x 32 = 640 px to
             // the 28 of the case before, giving 668. This axis climbs the screen, so the figure
             // also passes the header.
             f.at("textfile/mapData.txt") = town(40, {36, 5});
         },
         "textfile/scenarioData.txt:5: group FIX, block scenario_2: section-2 figure 1 at (36, 5) is out of view from "
         "the section-2 place at (5, 5): 668 px past the right edge, 204 px past the header"},
        {"view: a talk's speaker away from its talk tag",
         [&](Files& f) {
             // The speaker stays at (2, 2), 28 cells back on both axes from the talk. Both axes
             // lead right, so that is 56 x 32 = 1792 px to the left: 288 - 1792 - 28 = -1532.
             f.at("textfile/mapData.txt") = town(40, {6, 4}, {30, 30});
         },
         "textfile/scenarioData.txt:13: group FIX, block talk_1_1: cast member 1 (少女) at (2, 2) is out of view from "
         "the talk's place (30, 30): 1532 px past the left edge"},
        {"quest: a header moved on past its errands",
         [&](Files& f) { replace(f, sheet, "talk_sure\t+", "talk_sure\tNEXTQUEST"); },
         "textfile/scenarioData.txt:11: group FIX: the talks move the quest header on twice (talk_opening, "
         "talk_sure), but the quest has only 2 lines"},
        {"quest: lines the header never reaches",
         [&](Files& f) { replace(f, "textfile/questData.txt", "1\tFIX\t2\t", "1\tFIX\t3\t"); },
         "textfile/questData.txt:2: episode FIX: the talks move the quest header on once, so of its 3 lines the last 1 "
         "never show"},
        {"town pictures: a chip", [&](Files& f) { f.erase("pictures/MAP_CHIP_BMP_1.png"); },
         "textfile/mapData.txt:2: cell (1, 1): chip 1 has no picture MAP_CHIP_BMP_1"},
        {"town pictures: an object, reported once for all its cells",
         [&](Files& f) {
             f.erase("pictures/MAP_OBJECT_BMP_5.png");
             // The first match is the end of the top row, so object 5 now also stands at (6, 0).
             // That cell comes before the tree at (1, 1) in reading order and is the one named;
             // the tree becomes the "1 more".
             replace(f, "textfile/mapData.txt", "0,000,000\t0,000,000\r\n", "0,000,005\t0,000,000\r\n");
         },
         "textfile/mapData.txt:1: cell (6, 0): object 5 has no picture MAP_OBJECT_BMP_5 (and 1 more cells)"},
        {"town pictures: a gate drawn as another",
         [&](Files& f) { replace(f, "textfile/mapData.txt", "1,001,005", "1,001,283"); },
         "textfile/mapData.txt:2: cell (1, 1): object 283 has no picture MAP_OBJECT_BMP_282"},
        {"town pictures: the fountain's spray",
         [&](Files& f) {
             replace(f, "textfile/mapData.txt", "1,001,005", "1,001,491");
             // Object 491 needs its own picture and a second one, 4911. Supplying the first leaves
             // only the second to be reported.
             f["pictures/MAP_OBJECT_BMP_491.png"] = "";
         },
         "textfile/mapData.txt:2: cell (1, 1): object 491 has no picture MAP_OBJECT_BMP_4911"},
        {"town pictures: a standing event object",
         [&](Files& f) { replace(f, "textfile/mapData.txt", "1,001,005", "1,001,509"); },
         "textfile/mapData.txt:2: cell (1, 1): object 509 has no picture MAP_OBJECT_BMP_509"},
        {"town pictures: the phone box's callers",
         [&](Files& f) {
             replace(f, "textfile/mapData.txt", "1,001,005", "1,001,492");
             // The box's own picture and all four ways of callers 491 and 492 are supplied, so the
             // third caller, 493, is the only thing lacking.
             f["pictures/MAP_OBJECT_BMP_492.png"] = "";
             for (const char* p :
                  {"CHARACTER_BMP_491_1", "CHARACTER_BMP_491_2", "CHARACTER_BMP_491_3", "CHARACTER_BMP_491_4",
                   "CHARACTER_BMP_492_1", "CHARACTER_BMP_492_2", "CHARACTER_BMP_492_3", "CHARACTER_BMP_492_4"})
                 f[std::string("pictures/") + p + ".png"] = "";
         },
         "textfile/mapData.txt:2: cell (1, 1): the phone box's caller 3 has no figure CHARACTER_BMP_493_1"},
        {"town pictures: a passer-by", [&](Files& f) { f.erase("pictures/CHARACTER_BMP_20_3.png"); },
         "textfile/mobData.txt:2: spot 802: the passer-by 八百屋 has no figure CHARACTER_BMP_20_3"},
        {"town pictures: a shared picture", [&](Files& f) { f.erase("pictures/FUKIDASHI_BMP_TALK.png"); },
         "pictures/FUKIDASHI_BMP_TALK.png: missing: a picture every episode shows"},
        {"shop clients: no picture of the episode's own", [&](Files& f) { f.erase("pictures/SHOP_CLIENT_FIX.png"); },
         "textfile/stageData.txt:2: FIX: episode FIX: no picture SHOP_CLIENT_FIX of its own client in the shop"},
        {"shop clients: the shared set seats one picture for all",
         [&](Files& f) {
             // The two documents, split by "---", define two symbols in one file. StageShop places
             // ShopClient, and the picture is found only by following that reference.
             f["clips/Shop.yaml"] =
                 "symbol: ShopClient\nframes: 1\nlayers:\n  - keys:\n      - {frame: 1, picture: SHOP_CLIENT}\n---\n"
                 "symbol: StageShop\nframes: 1\nlayers:\n  - name: _char1Scenario1MC\n    keys:\n"
                 "      - {frame: 1, clip: ShopClient, x: 100, y: 700}\n";
         },
         "clips: StageShop: the shop's client clip places the picture SHOP_CLIENT, which every episode would seat"},
        {"name plates: a name squeezed past reading",
         [&](Files& f) {
             // The name is changed in the colour table as well, or the speaker would be reported
             // for having no row there. Its 13 full-width characters at 24 px make the 312 px of
             // the message.
             replaceAll(f, sheet, "由香", "駄菓子屋のおばあちゃんと孫");
             replaceAll(f, "textfile/colorData.txt", "由香", "駄菓子屋のおばあちゃんと孫");
         },
         "textfile/scenarioData.txt:3: group FIX, block scenario_1: speaker \"駄菓子屋のおばあちゃんと孫\" is 312 px "
         "wide: the shop's name plate would squeeze it to 74 %"},
        {"name plates: a name field reaching into the plate's rounded ends",
         [&](Files& f) {
             // The name also stands in the episode's cast, so three files have to change together.
             // Seven characters at the text size of 22 give 154 px: within the field's 160, but
             // more than the 146 between the plate's rounded ends.
             for (const char* file : {"textfile/scenarioData.txt", "textfile/colorData.txt", "textfile/stageData.txt"})
                 replaceAll(f, file, "少女", "ほがらかな少年");
             // The clip added next shows this picture.
             f["pictures/FIELD_NAME_PLATE.png"] = "";
             f["clips/Plate.yaml"] =
                 "symbol: FieldNamePlate\nframes: 1\nlayers:\n  - name: body\n    keys:\n"
                 "      - {frame: 1, picture: FIELD_NAME_PLATE}\n  - name: _nameTxt\n    keys:\n"
                 "      - {frame: 1, text: {size: 22, align: center, width: 160, height: 32}, x: 0, y: 9}\n";
         },
         "textfile/scenarioData.txt:13: group FIX, block talk_1_1: speaker \"ほがらかな少年\" is 154 px wide and runs "
         "into the rounded ends of the field's name plate (146 px between them)"},
    };
    for (const Case& c : cases) {
        // Starting from the good package each time keeps the cases independent of their order.
        Files files = goodPackage();
        c.fault(files);
        const auto errors = errorsOf(files);
        // Asserting exactly one error guards the index below and catches a fault that is reported
        // twice. It also ends the test at the first failing case, so later cases are not run. The
        // list of errors is built only when the assertion fails.
        ASSERT_EQ(errors.size(), 1u) << c.kind << [&] {
            std::string all;
            for (const auto& e : errors) all += "\n  " + e.text();
            return all;
        }();
        EXPECT_EQ(errors[0].text().rfind(c.expected, 0), 0u) << c.kind << "\n  " << errors[0].text();
    }
}

// Every fact of the episode's table is checked: its blocking tags and its people's tags
// against the town, and each row that names a cast member, a stage event or a figure
// against their counts.
TEST_F(CheckTest, TheTablesBlockingTagsAndNumberedRowsAreCheckedAgainstTheTownAndTheTable) {
    // Hides the Case above within this test. Here the package stays good and the episode's table
    // is changed instead. The expected text is a std::string because it is joined from the common
    // prefix and its own part.
    struct Case {
        const char* kind;
        std::function<void(EpisodeSpec&)> change;
        std::string expected;
    };
    const std::string at = "textfile/stageData.txt:2: episode FIX: ";
    // The ranges come from fixSpec(): one cast member and one figure read as (1..1), while no
    // stage events at all read as (1..0).
    const std::vector<Case> cases = {
        {"a blocking tag off the map", [](EpisodeSpec& s) { s.solidTags.push_back({.tag = 990501}); },
         at + "the blocking tag 990501 is nowhere on the map"},
        {"a talk tag of another spot", [](EpisodeSpec& s) { s.cast[0].eventTag = 100601; },
         at + "cast member 1's tag 100601 is not on its spot 801, whose cells carry 100501"},
        {"a step action's stage event",
         [](EpisodeSpec& s) { s.stepActions.push_back({.step = 2, .op = StepAction::StartAlert, .arg = 1}); },
         at + "the step action's stage event 1 is not one of the episode's (1..0)"},
        {"a clear swap's figure", [](EpisodeSpec& s) { s.clearSwaps.push_back({.cast = 1, .figure = 2}); },
         at + "the clear swap's section-2 figure 2 is not one of the episode's (1..1)"},
        {"a talk rule's cast member", [](EpisodeSpec& s) { s.talkRules.push_back({.cast = 2, .state = 1, .use = 1}); },
         at + "the talk rule's cast member 2 is not one of the episode's (1..1)"},
    };
    for (const Case& c : cases) {
        // A copy, so the shared table stays as it is. The registry receives the address of this
        // local, which is valid only until the end of the loop's body.
        EpisodeSpec spec = fixSpec();
        c.change(spec);
        GAME_BASE::registerEpisode(
            "FIX", [](FieldContext) { return std::shared_ptr<GAME_BASE>(); }, &spec);
        const auto errors = errorsOf(goodPackage());
        // The good table goes back before any result is judged. Left registered, the changed one
        // would dangle after this round and spoil the tests that follow.
        GAME_BASE::registerEpisode(
            "FIX", [](FieldContext) { return std::shared_ptr<GAME_BASE>(); }, &fixSpec());
        std::string all;
        for (const auto& e : errors) all += "\n  " + e.text();
        // Unlike the package cases, this looks for the message among all the errors, so a change
        // that raises further faults still passes.
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.kind << all;
    }
}

// A fault in a row the bake assembled names the source line it came from.
TEST_F(CheckTest, FaultsNameTheirSourceLine) {
    const fs::path content = dir.path / "content";
    fs::create_directories(content / "episodes" / "FIX");
    std::ofstream(content / "episodes" / "FIX" / "scenario.tsv") << "# notes\nscenario_1\t+\t店主\tいらっしゃい。\n\n"
                                                                 << "+\tdelay12\t由香\t声##が##出る\n";
    Files files = goodPackage();
    replace(files, "textfile/scenarioData.txt", "思い出したくて。", "思い##出したくて。");
    // The package is written out here instead of through errorsOf(), because the check needs the
    // content folder as well and the test reads the source of each fault.
    const fs::path app = dir.path / "traced";
    for (const auto& [name, text] : files) {
        fs::create_directories((app / name).parent_path());
        std::ofstream(app / name, std::ios::binary) << text;
    }
    fs::create_directories(app / "fonts");
    for (const auto& e : fs::directory_iterator(fs::path(MIREL_TEST_APP_DIR) / "fonts"))
        fs::copy_file(e.path(), app / "fonts" / e.path().filename());
    // Without this flag the loop would pass in silence if no fault about a second break turned up.
    bool found = false;
    const check::Report report = check::checkPackage(app, content);
    for (const check::Fault& f : report.faults())
        if (f.message.find("second") != std::string::npos) {
            found = true;
            // Asserted because the next line reads through it.
            ASSERT_TRUE(f.source);
            EXPECT_EQ(f.source->line, 4);
            // The source is added to the fault's text as a path starting at the content folder,
            // followed by the line.
            EXPECT_NE(f.text().find("[content/episodes/FIX/scenario.tsv:4]"), std::string::npos) << f.text();
        }
    EXPECT_TRUE(found);
}

}  // namespace
