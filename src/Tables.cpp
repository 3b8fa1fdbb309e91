/*
 * Answers the game's data lookups from tab-separated texts held as grids of strings. A public
 * lookup makes sure its table is loaded, finds a row by number or by tag, and reads one cell
 * through cell() or, for the map, mapCell(); toInt() turns the text into a number where one is
 * wanted. The stage tag links the tables: hints, quests and dialogue are found by first reading
 * the tag of the stage number. Row 0 doubles as the answer for "not found", so callers that must
 * tell a miss apart test for 0. The town geometry and the layout offset at the end use no table.
 */
#include "Tables.h"

#include <charconv>

#include "Main.h"
#include "common/MyUtil.h"
#include "lib/Pro.h"
#include "system/TextManager.h"

namespace {
// cell() returns references, so its empty answer has to be an object that outlives the call.
const std::string kEmpty;
// Has the layout of a real map cell, so the map getters need no special case: it reads as data 1,
// chip "000", object "000" and, being 9 characters long, event "0".
const std::string kBlockedCell = "1,000,000";
}  // namespace

// The lambdas hold a reference to Main and read its members at the time of use, so the text
// manager and progress may be set after this constructor, but Main must outlive the tables.
Tables::Tables(Main& main)
    : texts_([&main]() -> const TextManager* { return main.textManager.get(); }),
      pro_([&main] { return main.pro.get(); }),
      displayHeight_([&main] { return main.displayHeight; }) {}

// Keeps the address of the texts, which must outlive this object.
Tables::Tables(const TextManager& texts, Pro* pro, std::function<int()> displayHeight)
    : texts_([&texts] { return &texts; }), pro_([pro] { return pro; }), displayHeight_(std::move(displayHeight)) {
    // Tests the member because the parameter has already been moved from. The default makes the
    // display as tall as the stage, a height difference of 0.
    if (!displayHeight_) displayHeight_ = [] { return Main::stageHeight; };
}

// Accepts a cell only when the whole of it is one number that fits an int: "+5" gives 5 and "-3"
// gives -3, while "12a", " 7", an empty cell and an overflowing number give 0. The plus is skipped
// by hand because from_chars does not take one.
int Tables::toInt(const std::string& c) {
    int v = 0;
    const char* first = c.data();
    const char* last = c.data() + c.size();
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    return ec == std::errc{} && ptr == last ? v : 0;
}

void Tables::parse(Table& t) {
    if (t.loadFlg == 1) return;
    // Set before the text is read, so a table that comes out empty stays empty and is not read
    // again.
    t.loadFlg = 1;
    const TextManager* texts = texts_();
    const std::string text = texts ? texts->getLoadText(t.file) : std::string();
    t.grid = MyUtil::textFieldToArrayArray(text, "\t", 0, 0);
}

const std::string& Tables::cell(const Table& t, int row, int col) {
    if (t.grid.empty()) return kEmpty;
    // A row outside the table answers the header row, as a missed lookup does.
    const auto& r =
        (row < 0 || row >= static_cast<int>(t.grid.size())) ? t.grid[0] : t.grid[static_cast<std::size_t>(row)];
    // The column is checked against the row actually chosen, since rows may differ in length.
    if (col < 0 || col >= static_cast<int>(r.size())) return kEmpty;
    return r[static_cast<std::size_t>(col)];
}

// The search starts at the header, so 0 means either a match there or no match at all. Among
// duplicates the first row wins. A row too short for the column compares as empty text.
int Tables::findRow(const Table& t, int col, const std::string& value) {
    for (std::size_t i = 0; i < t.grid.size(); ++i)
        if (cell(t, static_cast<int>(i), col) == value) return static_cast<int>(i);
    return 0;
}

// --- parsing

void Tables::loadStageData() {
    // Repeats the check in parse() so that addToPlayData() is called at most once. As parse() has
    // set the flag by then, a stage lookup made from inside that call returns here instead of
    // recursing.
    if (STAGE_DATA_ARR.loadFlg == 1) return;
    parse(STAGE_DATA_ARR);
    if (Pro* p = pro_()) p->addToPlayData(*this);
}
void Tables::loadScenarioData() { parse(SCENARIO_DATA_ARR); }
void Tables::loadHintData() { parse(HINT_DATA_ARR); }
void Tables::loadMobData() { parse(MOB_DATA_ARR); }
void Tables::loadMapData() { parse(MAP_DATA_ARR); }
void Tables::loadWarpData() { parse(WARP_DATA_ARR); }
void Tables::loadItemData() { parse(ITEM_DATA_ARR); }
void Tables::loadQuestData() { parse(QUEST_DATA_ARR); }
void Tables::loadColorData() { parse(COLOR_DATA_ARR); }

// --- episodes

int Tables::getStageNum() {
    loadStageData();
    // The header row is not an episode. The size becomes an int before the subtraction, so an
    // empty table gives -1 and then 0 rather than a huge unsigned value.
    return std::max(0, static_cast<int>(STAGE_DATA_ARR.grid.size()) - 1);
}
int Tables::getSaveKanriNo(int s) {
    loadStageData();
    return toInt(cell(STAGE_DATA_ARR, s, STAGE_KANRI_NO));
}
std::string Tables::getStageTag(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_TAG);
}
std::string Tables::getStageName(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_NAME);
}
std::string Tables::getStageCharName(int s, int n) {
    loadStageData();
    // Names fill columns 3 to 12. Without the check, n = 11 would read column 13, which belongs to
    // STAGE_SECTION2_NO.
    if (n < 1 || n > 10) return kEmpty;
    return cell(STAGE_DATA_ARR, s, STAGE_CHAR_NAME1 + n - 1);
}
int Tables::getStageSection2No(int s) {
    loadStageData();
    return toInt(cell(STAGE_DATA_ARR, s, STAGE_SECTION2_NO));
}
int Tables::getStageSection2Trigger(int s) {
    loadStageData();
    return toInt(cell(STAGE_DATA_ARR, s, STAGE_SECTIO2_TRIGGER));
}
std::string Tables::getStageStartDate(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_START_DATE);
}
std::string Tables::getStageGoalDate(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_GOAL_DATE);
}
std::string Tables::getStageAfterDate(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_AFTER_DATE);
}
std::string Tables::getStagePhotoName(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_PHOTO_NAME);
}
int Tables::getStageRestrictAreaNo(int s) {
    loadStageData();
    return toInt(cell(STAGE_DATA_ARR, s, STAGE_RESTRECT_AREA_NO));
}
std::string Tables::getStageWarpTag1(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_WARP_1);
}
std::string Tables::getStageWarpTag2(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_WARP_2);
}
std::string Tables::getStageAfterBGM(int s) {
    loadStageData();
    return cell(STAGE_DATA_ARR, s, STAGE_AFTER_BGM);
}

// --- dialogue

std::vector<Tables::Line> Tables::block(int labelCol, const std::string& scenarioTag) {
    const Table& t = SCENARIO_DATA_ARR;
    // The sheet must already be loaded. The labelled row is itself the first line: a label in row
    // 5 with "end" in row 8 gives rows 5, 6 and 7. Other labels on the way do not stop the block.
    // A missed label starts from row 0 and so collects the header and what follows it, up to the
    // first "end".
    int start = findRow(t, labelCol, scenarioTag);
    std::vector<Line> lines;
    // A block without its "end" row stops at the bottom of the sheet.
    for (int r = start; r < static_cast<int>(t.grid.size()); ++r) {
        if (cell(t, r, labelCol) == "end") break;
        lines.push_back({cell(t, r, labelCol + 1), cell(t, r, labelCol + 2), cell(t, r, labelCol + 3)});
    }
    return lines;
}

int Tables::scenarioGroup(int stageNo) {
    loadScenarioData();
    // The header row holds the stage tag above the label column of its group. If it stands in
    // column 8, labels are read from column 8 and the three texts of a line from columns 9 to 11.
    const std::string tag = getStageTag(stageNo);
    if (!SCENARIO_DATA_ARR.grid.empty()) {
        const auto& header = SCENARIO_DATA_ARR.grid[0];
        for (std::size_t c = 0; c < header.size(); ++c)
            if (header[c] == tag) return static_cast<int>(c);
    }
    return 0;
}

bool Tables::hasLabel(int labelCol, const std::string& scenarioTag) const {
    const Table& t = SCENARIO_DATA_ARR;
    // Starts below the header, unlike findRow(), so a label equal to a header text does not count
    // as a block.
    for (int r = 1; r < static_cast<int>(t.grid.size()); ++r)
        if (cell(t, r, labelCol) == scenarioTag) return true;
    return false;
}

std::vector<Tables::Line> Tables::getScenarioArr(int stageNo, const std::string& scenarioTag) {
    loadScenarioData();
    return block(scenarioGroup(stageNo), scenarioTag);
}

std::vector<Tables::Line> Tables::getScenarioBaseArr(const std::string& scenarioTag) {
    loadScenarioData();
    return block(0, scenarioTag);
}

bool Tables::hasScenarioTag(int stageNo, const std::string& scenarioTag) {
    loadScenarioData();
    return hasLabel(scenarioGroup(stageNo), scenarioTag);
}

bool Tables::hasScenarioBaseTag(const std::string& scenarioTag) {
    loadScenarioData();
    return hasLabel(0, scenarioTag);
}

std::vector<Tables::Line> Tables::getScenarioBaseArr(int stageNo, const std::string& scenarioTag) {
    // This call also loads the scenario sheet, which findRow() below relies on.
    const int group = scenarioGroup(stageNo);
    // Row 0 is the header: a label found there is no block of the episode.
    if (group > 0 && findRow(SCENARIO_DATA_ARR, group, scenarioTag) > 0) return block(group, scenarioTag);
    return getScenarioBaseArr(scenarioTag);
}

// --- hints

int Tables::getHintNoByStageNo(int s) {
    loadHintData();
    // Goes from stage number to tag to hint row; 0 when no hint row carries the tag.
    return findRow(HINT_DATA_ARR, HINT_STAGE_TAG, getStageTag(s));
}
int Tables::getHintStepNum(int h) {
    loadHintData();
    return toInt(cell(HINT_DATA_ARR, h, HINT_STEP_NUM));
}
int Tables::getHintIconNum(int h) {
    loadHintData();
    return toInt(cell(HINT_DATA_ARR, h, HINT_ICON_NUM));
}
std::string Tables::getHintStep(int h, int num) {
    loadHintData();
    // Steps use columns 5 to 12 and icon positions start at column 13, so a step number of 9 would
    // read an icon position as text.
    if (num < 1 || num > 8) return kEmpty;
    return cell(HINT_DATA_ARR, h, HINT_STEP_BASE + num);
}
int Tables::getHintIconPos(int h, int num) {
    loadHintData();
    if (num < 1 || num > 6) return 0;
    return toInt(cell(HINT_DATA_ARR, h, HINT_ICON_BASE + num));
}

// --- passers-by

int Tables::getMobDataLength() {
    loadMobData();
    // Counts the header row too, unlike getStageNum().
    return static_cast<int>(MOB_DATA_ARR.grid.size());
}
int Tables::getMobPosNo(int m) {
    loadMobData();
    return toInt(cell(MOB_DATA_ARR, m, MOB_POS_NO));
}
int Tables::getMobBmpNo(int m) {
    loadMobData();
    return toInt(cell(MOB_DATA_ARR, m, MOB_BMP_NO));
}
int Tables::getMobEventNo(int m) {
    loadMobData();
    return toInt(cell(MOB_DATA_ARR, m, MOB_EVENT_NO));
}

// --- map

const std::string& Tables::mapCell(int x, int y) {
    loadMapData();
    const Grid& g = MAP_DATA_ARR.grid;
    // Does not go through cell(): row 0 is real ground here, and its fallback would make cells
    // beyond the edge repeat the top row of the map instead of blocking.
    if (y < 0 || y >= static_cast<int>(g.size())) return kBlockedCell;
    const auto& row = g[static_cast<std::size_t>(y)];
    if (x < 0 || x >= static_cast<int>(row.size())) return kBlockedCell;
    return row[static_cast<std::size_t>(x)];
}
// The map getters cut a cell at fixed positions, not at its commas. "0,012,345,67" gives data 0,
// chip "012", object "345" and event "67", so the first three parts must keep their widths of 1, 3
// and 3.
int Tables::getMapData(int x, int y) {
    const std::string& c = mapCell(x, y);
    return c.empty() ? 0 : toInt(c.substr(0, 1));
}
std::string Tables::getMapChip(int x, int y) {
    const std::string& c = mapCell(x, y);
    // The length test comes first because substr throws when its start lies beyond the end of the
    // text.
    return c.size() > 2 ? c.substr(2, 3) : std::string();
}
std::string Tables::getMapObject(int x, int y) {
    const std::string& c = mapCell(x, y);
    return c.size() < 7 ? std::string() : c.substr(6, 3);
}
std::string Tables::getMapEvent(int x, int y) {
    const std::string& c = mapCell(x, y);
    // A cell without an event part reads as "0", but one of exactly 10 characters gives an empty
    // text.
    return c.size() < 10 ? std::string("0") : c.substr(10);
}
int Tables::getMapLength_X() {
    loadMapData();
    // The width is that of the first row; where a later row is shorter, mapCell() answers the
    // missing cells as blocked.
    return MAP_DATA_ARR.grid.empty() ? 0 : static_cast<int>(MAP_DATA_ARR.grid[0].size());
}
int Tables::getMapLength_Y() {
    loadMapData();
    return static_cast<int>(MAP_DATA_ARR.grid.size());
}

// --- warps

int Tables::getWarpNoByTag(const std::string& tag) {
    loadWarpData();
    return findRow(WARP_DATA_ARR, WARP_TAG, tag);
}
std::string Tables::getWarpTag(int w) {
    loadWarpData();
    return cell(WARP_DATA_ARR, w, WARP_TAG);
}
std::string Tables::getWarpName(int w) {
    loadWarpData();
    return cell(WARP_DATA_ARR, w, WARP_MAP_NAME);
}
std::string Tables::getWarpDetail(int w) {
    loadWarpData();
    return cell(WARP_DATA_ARR, w, WARP_DETAIL);
}
int Tables::getWarpX(int w) {
    loadWarpData();
    return toInt(cell(WARP_DATA_ARR, w, WARP_CELL_X));
}
int Tables::getWarpY(int w) {
    loadWarpData();
    return toInt(cell(WARP_DATA_ARR, w, WARP_CELL_Y));
}
int Tables::getWarpPlayerZ(int w) {
    loadWarpData();
    return toInt(cell(WARP_DATA_ARR, w, WARP_PLAYER_Z));
}
int Tables::getWarpHeightStep(int w) {
    loadWarpData();
    return toInt(cell(WARP_DATA_ARR, w, WARP_HEIGHT_STEP));
}
int Tables::getWarpActiveAreaNo(int w) {
    loadWarpData();
    return toInt(cell(WARP_DATA_ARR, w, WARP_ACTIVE_AREA_NO));
}

// --- items and quests

int Tables::getItemNoByStageTag(const std::string& tag) {
    loadItemData();
    return findRow(ITEM_DATA_ARR, ITEM_STAGE_TAG, tag);
}
std::string Tables::getItemComment(int i, int num) {
    loadItemData();
    // Comments 1 to 4 are in columns 4 to 7, right after ITEM_NUM.
    if (num < 1 || num > 4) return kEmpty;
    return cell(ITEM_DATA_ARR, i, ITEM_NUM + num);
}
int Tables::getQuestNoByStageNo(int s) {
    loadQuestData();
    return findRow(QUEST_DATA_ARR, QUEST_STAGE_TAG, getStageTag(s));
}
int Tables::getQuestStepNum(int q) {
    loadQuestData();
    return toInt(cell(QUEST_DATA_ARR, q, QUEST_NUM));
}
std::string Tables::getQuestContents(int q, int num) {
    loadQuestData();
    // Counted from 0, unlike hint steps and item comments, and reaching columns 3 to 10. The row's
    // own step count is not consulted, so the caller has to stay below it.
    if (num < 0 || num > QUEST_MAX) return kEmpty;
    return cell(QUEST_DATA_ARR, q, QUEST_BASE + num);
}

// --- colours

int Tables::getColorFukidashiByName(const std::string& name, const std::string& stageTag) {
    // These two speakers have a fixed colour in every episode, decided before the table is loaded
    // or searched. For others both name and stage tag must match, and the first such row wins; a
    // matching row without a valid number gives 0, not the default.
    if (name == "店主" || name == "幼い少年") return COLOR_TENSHU_NO;
    loadColorData();
    const Table& t = COLOR_DATA_ARR;
    for (std::size_t r = 0; r < t.grid.size(); ++r) {
        const int row = static_cast<int>(r);
        if (cell(t, row, COLOR_CHAR_NAME) == name && cell(t, row, COLOR_STAGE_TAG) == stageTag)
            return toInt(cell(t, row, COLOR_FUKIDASHI_NO));
    }
    return COLOR_DEFAULT_NO;
}

std::string Tables::getColorLogByName(const std::string& name, const std::string& stageTag) {
    // The same two names as in getColorFukidashiByName(); a name changed in one place alone would
    // give a speaker differing treatment in the bubble and the log.
    if (name == "店主" || name == "幼い少年") return COLOR_TENSHU_CODE;
    loadColorData();
    const Table& t = COLOR_DATA_ARR;
    for (std::size_t r = 0; r < t.grid.size(); ++r) {
        const int row = static_cast<int>(r);
        if (cell(t, row, COLOR_CHAR_NAME) == name && cell(t, row, COLOR_STAGE_TAG) == stageTag)
            return cell(t, row, COLOR_LOG_CODE);
    }
    return COLOR_DEFAULT_CODE;
}

// --- geometry

bool Tables::checkHeight96(int x, int y) {
    // Two rectangles with their edges included: (78, 42) lies in the first and (79, 42) in
    // neither, while (150, 50) lies in the second.
    return (19 <= x && x <= 78 && 19 <= y && y <= 42) || (103 <= x && x <= 186 && 19 <= y && y <= 54);
}

int Tables::checkActiveArea(int x, int y) {
    // Bands of y, each split at x 78 | 96 | 138 | 156.
    struct Band {
        int maxY;
        int areas[5];
    };
    // Must stay sorted by maxY, as the first band whose limit is not below y decides. Cell (100,
    // 60) falls in column 2 and passes the limits 30, 42 and 54, so the band up to 120 answers
    // AREA_CHILD. The last limit, 1 << 30, stands for "no limit".
    static constexpr Band kBands[] = {
        {30, {AREA_SAKURA, AREA_JINJA, AREA_SCHOOL, AREA_SCHOOL, AREA_SANDO}},
        {42, {AREA_SAKURA, AREA_JINJA, AREA_SCHOOL, AREA_SCHOOL, AREA_SCHOOL}},
        {54, {AREA_JINJA, AREA_JINJA, AREA_SCHOOL, AREA_SCHOOL, AREA_SCHOOL}},
        {120, {AREA_JINJA, AREA_JINJA, AREA_CHILD, AREA_KOEN, AREA_KOEN}},
        {144, {AREA_TEIEN, AREA_TEIEN, AREA_DEPART, AREA_DEPART, AREA_DEPART}},
        {174, {AREA_SHOTEN_NORTH, AREA_SHOTEN_NORTH, AREA_YAKUBA, AREA_YAKUBA, AREA_YAKUBA}},
        {186, {AREA_SHOTEN_SOUTH, AREA_SHOTEN_SOUTH, AREA_YAKUBA, AREA_YAKUBA, AREA_YAKUBA}},
        {1 << 30, {AREA_SHOTEN_SOUTH, AREA_SHOTEN_SOUTH, AREA_YAKUBA, AREA_YAKUBA, AREA_STATION}},
    };
    const int column = x <= 78 ? 0 : x <= 96 ? 1 : x <= 138 ? 2 : x <= 156 ? 3 : 4;
    for (const Band& b : kBands)
        if (y <= b.maxY) return b.areas[column];
    return AREA_JINJA;
}

// Half the height difference, negative when the display is taller than the stage. The cut toward
// zero turns a surplus of 101 into -50, not -51. The limit is the offset at displayHeightMax, so
// displays taller than that do not move the result further.
int Tables::stdYFor(int displayHeight) {
    const int v = (Main::stageHeight - displayHeight) / 2;  // cut toward zero
    const int limit = (Main::stageHeight - Main::displayHeightMax) / 2;
    return v < limit ? limit : v;
}

int Tables::getStdY() {
    // Recomputed on each call; the public stdY keeps the last result and is 0 until the first
    // call.
    stdY = stdYFor(displayHeight_());
    return stdY;
}
