#pragma once
// Every read of the nine data files. Each file is parsed into a grid of texts the
// first time one of its accessors is called, and then answered by column. Row 0 of
// every grid is the file's header row (the map's first row for the map file), so a
// lookup that finds nothing answers the header row: texts read as the column's name
// and numbers as 0. Rows, columns and map cells outside a table never read out of
// bounds: a row outside answers the header row, a cell outside its row the empty text
// (0 as a number), a map cell outside the map a blocked empty cell.
//
// Also the constants the whole game shares and the fixed geometry of the town.

#include <functional>
#include <regex>
#include <string>
#include <vector>

class Main;
class Pro;
class TextManager;

class Tables {
public:
    using Grid = std::vector<std::vector<std::string>>;
    using Line = std::vector<std::string>;  // stage direction, speaker, speech

    // --- shared constants
    static constexpr int SECTION_MAX = 4, SECTION_1 = 1, SECTION_2 = 2, SECTION_3 = 3, SECTION_4 = 4;
    static constexpr int STEP_MIKAIHO = 0, STEP_KAIHO_TAIKI = 1, STEP_TAIKI = 2, STEP_NAZOTOKI = 3, STEP_CLEAR = 4;
    inline static const std::string TAG_SCENARIO = "scenario_";
    inline static const std::string TAG_TALK = "talk_";
    static constexpr int CHIP_WIDTH = 64, CHIP_HEIGHT = 32, CHIP_SPACE = 6;
    static constexpr int AREA_JINJA = 1, AREA_SAKURA = 2, AREA_SANDO = 3, AREA_SCHOOL = 4, AREA_KOEN = 5,
                         AREA_CHILD = 6, AREA_TEIEN = 7, AREA_SHOTEN_NORTH = 8, AREA_SHOTEN_SOUTH = 9, AREA_DEPART = 10,
                         AREA_YAKUBA = 11, AREA_STATION = 12;
    static constexpr int QUEST_MAX = 7;
    static constexpr int COLOR_DEFAULT_NO = 9, COLOR_TENSHU_NO = 10;
    inline static const std::string COLOR_DEFAULT_CODE = "#a2837c";
    inline static const std::string COLOR_TENSHU_CODE = "#2ea32b";
    inline static const std::regex numberExp{"[0-9]"};

    // --- columns
    static constexpr int STAGE_KANRI_NO = 0, STAGE_TAG = 1, STAGE_NAME = 2, STAGE_CHAR_NAME1 = 3,
                         STAGE_SECTION2_NO = 13, STAGE_SECTIO2_TRIGGER = 14, STAGE_START_DATE = 15,
                         STAGE_GOAL_DATE = 16, STAGE_AFTER_DATE = 17, STAGE_PHOTO_NAME = 18,
                         STAGE_RESTRECT_AREA_NO = 19, STAGE_WARP_1 = 20, STAGE_WARP_2 = 21, STAGE_AFTER_BGM = 22;
    static constexpr int HINT_STAGE_TAG = 1, HINT_STEP_NUM = 3, HINT_ICON_NUM = 4, HINT_STEP_BASE = 4,
                         HINT_ICON_BASE = 12;
    static constexpr int MOB_POS_NO = 1, MOB_BMP_NO = 3, MOB_EVENT_NO = 4;
    static constexpr int WARP_TAG = 1, WARP_MAP_NAME = 2, WARP_DETAIL = 3, WARP_CELL_X = 5, WARP_CELL_Y = 6,
                         WARP_PLAYER_Z = 7, WARP_HEIGHT_STEP = 8, WARP_ACTIVE_AREA_NO = 9;
    static constexpr int ITEM_STAGE_TAG = 1, ITEM_NUM = 3;
    static constexpr int QUEST_STAGE_TAG = 1, QUEST_NUM = 2, QUEST_BASE = 3;
    static constexpr int COLOR_STAGE_TAG = 0, COLOR_CHAR_NAME = 1, COLOR_FUKIDASHI_NO = 2, COLOR_LOG_CODE = 3;

    // The game's tables: texts from main.textManager, progress set up in main.pro,
    // layout from main.displayHeight, each looked up when first needed.
    explicit Tables(Main& main);
    // Tables over the given texts (tests, tools); `pro` may be null.
    Tables(const TextManager& texts, Pro* pro = nullptr, std::function<int()> displayHeight = {});

    // --- parsing, once per table
    void loadStageData();
    void loadScenarioData();
    void loadHintData();
    void loadMobData();
    void loadMapData();
    void loadWarpData();
    void loadItemData();
    void loadQuestData();
    void loadColorData();

    // --- episodes, by stage number 1..getStageNum()
    int getStageNum();
    int getSaveKanriNo(int stageNo);
    std::string getStageTag(int stageNo);
    std::string getStageName(int stageNo);
    std::string getStageCharName(int stageNo, int n);  // n 1..10
    std::string getStageCharName1(int s) { return getStageCharName(s, 1); }
    std::string getStageCharName2(int s) { return getStageCharName(s, 2); }
    std::string getStageCharName3(int s) { return getStageCharName(s, 3); }
    std::string getStageCharName4(int s) { return getStageCharName(s, 4); }
    std::string getStageCharName5(int s) { return getStageCharName(s, 5); }
    std::string getStageCharName6(int s) { return getStageCharName(s, 6); }
    std::string getStageCharName7(int s) { return getStageCharName(s, 7); }
    std::string getStageCharName8(int s) { return getStageCharName(s, 8); }
    std::string getStageCharName9(int s) { return getStageCharName(s, 9); }
    std::string getStageCharName10(int s) { return getStageCharName(s, 10); }
    int getStageSection2No(int stageNo);
    int getStageSection2Trigger(int stageNo);
    std::string getStageStartDate(int stageNo);
    std::string getStageGoalDate(int stageNo);
    std::string getStageAfterDate(int stageNo);
    std::string getStagePhotoName(int stageNo);
    int getStageRestrictAreaNo(int stageNo);
    std::string getStageWarpTag1(int stageNo);
    std::string getStageWarpTag2(int stageNo);
    std::string getStageAfterBGM(int stageNo);

    // --- dialogue: a new list of lines for each call
    std::vector<Line> getScenarioArr(int stageNo, const std::string& scenarioTag);
    std::vector<Line> getScenarioBaseArr(const std::string& scenarioTag);
    // Whether the episode's (or the shop's) column holds the tag at all: the two lookups
    // above answer a missed tag from the header row, as every lookup does.
    bool hasScenarioTag(int stageNo, const std::string& scenarioTag);
    bool hasScenarioBaseTag(const std::string& scenarioTag);
    // A shared talk as one episode plays it: the episode's own block of that label, when it
    // has one, in place of the shared block (a passer-by who speaks otherwise on that day).
    std::vector<Line> getScenarioBaseArr(int stageNo, const std::string& scenarioTag);

    // --- hints
    int getHintNoByStageNo(int stageNo);
    int getHintStepNum(int hintNo);
    int getHintIconNum(int hintNo);
    std::string getHintStep(int hintNo, int num);  // num 1..8
    int getHintIconPos(int hintNo, int num);       // num 1..6

    // --- passers-by, rows 1..getMobDataLength()-1
    int getMobDataLength();
    int getMobPosNo(int mobNo);
    int getMobBmpNo(int mobNo);
    int getMobEventNo(int mobNo);

    // --- the town map
    int getMapData(int x, int y);
    std::string getMapChip(int x, int y);
    std::string getMapObject(int x, int y);
    std::string getMapEvent(int x, int y);
    int getMapLength_X();
    int getMapLength_Y();

    // --- warps: rows 1..12 are the areas' map warps
    int getWarpNoByTag(const std::string& tag);
    std::string getWarpTag(int warpNo);
    std::string getWarpName(int warpNo);
    std::string getWarpDetail(int warpNo);
    int getWarpX(int warpNo);
    int getWarpY(int warpNo);
    int getWarpPlayerZ(int warpNo);
    int getWarpHeightStep(int warpNo);
    int getWarpActiveAreaNo(int warpNo);

    // --- items and quests
    int getItemNoByStageTag(const std::string& stageTag);
    std::string getItemComment(int itemNo, int num);  // num 1..4
    int getQuestNoByStageNo(int stageNo);
    int getQuestStepNum(int questNo);
    std::string getQuestContents(int questNo, int num);  // num 0..getQuestStepNum-1

    // --- colours and geometry
    int getColorFukidashiByName(const std::string& name, const std::string& stageTag);
    std::string getColorLogByName(const std::string& name, const std::string& stageTag);
    static bool checkHeight96(int cellX, int cellY);
    static int checkActiveArea(int cellX, int cellY);
    int getStdY();
    static int stdYFor(int displayHeight);
    int stdY = 0;

    // A cell as a number: its text as a whole number, 0 when it holds none.
    static int toInt(const std::string& cell);

private:
    struct Table {
        explicit Table(const char* f) : file(f) {}
        const char* file;
        Grid grid;
        int loadFlg = 0;
    };
    void parse(Table& t);
    static const std::string& cell(const Table& t, int row, int col);
    static int findRow(const Table& t, int col, const std::string& value);
    const std::string& mapCell(int x, int y);
    std::vector<Line> block(int labelCol, const std::string& scenarioTag);
    bool hasLabel(int labelCol, const std::string& scenarioTag) const;
    int scenarioGroup(int stageNo);  // the label column of the episode's group; 0 (BASE) for none

    std::function<const TextManager*()> texts_;
    std::function<Pro*()> pro_;
    std::function<int()> displayHeight_;
    Table STAGE_DATA_ARR{"stageData.txt"}, SCENARIO_DATA_ARR{"scenarioData.txt"}, HINT_DATA_ARR{"hintData.txt"},
        MAP_DATA_ARR{"mapData.txt"}, WARP_DATA_ARR{"warpData.txt"}, MOB_DATA_ARR{"mobData.txt"},
        ITEM_DATA_ARR{"itemData.txt"}, QUEST_DATA_ARR{"questData.txt"}, COLOR_DATA_ARR{"colorData.txt"};
};
