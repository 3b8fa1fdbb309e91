#pragma once
// GAME_BASE is the map view of one episode's field and the base of the forty episode
// scripts GAME_<TAG>. It builds the town around the player from the map file, walks the
// player with collision and heights, finds the event of the cell bumped into, chooses
// what a character says, keeps the held items and runs the figure animations. The
// field scene owns it, drives it once a frame and talks to it by direct calls; the map
// view answers only through flags and getters that the scene polls and resets, and
// through three callbacks.
//
// An episode is stated as a table, an EpisodeSpec (EpisodeSpec.h), read from the `field:`
// block of its content/episodes/<TAG>/episode.yaml (EpisodeSpecYaml.h), plus overrides
// for what no row can say:
//
//     class GAME_AUDITION : public GAME_BASE {
//     public:
//         explicit GAME_AUDITION(FieldContext c) : GAME_BASE(c, "AUDITION") {}
//     protected:
//         void stageEvent(int n) override;   // what the table cannot say
//     };
//
// From the table the base does what every episode's constructor would otherwise spell
// out: the cast, spots, pictures and talk tags; the talk states with the turn rule and
// the adjustments; the solid-until-clear rules in checkAdvance; the section-2 figures;
// the stage events with their starting states, the photo spot last; the items; the
// alerts switched by mission steps; the clear swap. Its defaults ask the table first and
// then follow the shared rules, so an override that calls the base keeps both.
//
// Building happens in build(), after construction, so that the episode's own start
// arrangement (arrange()) and its overrides are in force. create() does both.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/EpisodeSpec.h"
#include "mc/game/MapGeometry.h"
#include "runtime/MovieClip.h"

class Tables;
class Pro;
class BitmapDataMaster;
class McInBmpDisposer;
class MapBase;
class MapChipMC;
class ObjectMC;
class CharacterMC;
class EventMC;
class AnimFunsuiMC;
class AnimTellBoxMC;

// What the field reaches of the managers. fromMain() takes them from the application.
struct FieldContext {
    Tables* tables = nullptr;
    Pro* pro = nullptr;
    BitmapDataMaster* bitmaps = nullptr;  // null: every picture is absent
    McInBmpDisposer* disposer = nullptr;  // null: teardown only empties the tree
    static FieldContext fromMain();
};

class GAME_BASE : public rt::MovieClip {
public:
    using HintCallback = std::function<void(int icon, int cellX, int cellY)>;
    using PhotoHintCallback = std::function<void(int cellX, int cellY)>;
    using OperateCallback = std::function<void()>;
    using Creator = std::function<std::shared_ptr<GAME_BASE>(FieldContext)>;

    // --- constants
    static constexpr int CHAR_MOB = 99, CHAR_KEY = 100;
    static constexpr int TALK_CHAR_EVENT_NO = 1, TALK_MOB_EVENT_NO = 2, STAGE_EVENT_NO = 3;
    static constexpr int ANIM_END = 0, ANIM_TALK_JUMP = 1, ANIM_CHAR_SECTION2_EXIT = 2, ANIM_CHAR_SECTION2_ENTER = 3,
                         ANIM_CHAR_NAZOTOKI_EXIT = 4, ANIM_CHAR_NAZOTOKI_ENTER = 5;
    static constexpr std::array<int, 6> TALK_ANIM_Y{0, -4, -6, -4, -2, 0};
    static constexpr int EVENT_NONE = 0, EVENT_TALK = 1, EVENT_CHECK = 2, EVENT_PHOTO = 3;
    static constexpr int MOVE_NONE = 0, MOVE_RIGHT = 1, MOVE_LEFT = 2, MOVE_UP = 3, MOVE_DOWN = 4;
    static constexpr int STEP_MAP_END = 0, STEP_WALK = 1;
    static constexpr int INI_VIEW_X = 256, INI_VIEW_Y = 480;
    static constexpr int VIEW_RANGE = 32;  // the window is +-32 cells around the player
    static constexpr int PLAYER_HEIGHT_MAX = 96, kaidanNum = 3;
    // The player's figure: the grey-coated traveller of the cast table, CHARACTER_BMP_201_<way>,
    // with its strides CHARACTER_BMP_201_<way>_W1 and _W2, unless the episode's table names
    // another figure.
    static constexpr int PLAYER_BMP_NO = 201;
    inline static const std::string TALK_EVENT = "10", ITEM_EVENT = "20", HOUSE_EVENT = "30", CLEAR_EVENT = "40",
                                    PHOTO_EVENT = "50", STAGE_EVENT = "99";

    // --- the episode factory: GAME_ + tag
    // An episode's table comes from the package (readEpisodeSpecs); `spec` stands in for it,
    // for a script that is not in the package (a test's own).
    static void registerEpisode(const std::string& tag, Creator creator, const EpisodeSpec* spec = nullptr);
    static bool hasEpisode(const std::string& tag);
    // Reads the package's field tables (textfile/fieldData.yaml), each replacing the one
    // of its tag read before; faults are "line: message". A table once read keeps its
    // place, so a field built on it stays valid.
    static std::vector<std::string> readEpisodeSpecs(const std::string& packedText);
    // The table the episode registered with, else the package's, or null.
    static const EpisodeSpec* episodeSpec(const std::string& tag);
    // The built script of the episode, or null when the tag has none.
    static std::shared_ptr<GAME_BASE> create(const std::string& tag, FieldContext ctx, HintCallback hint = {},
                                             PhotoHintCallback photoHint = {});

    GAME_BASE(FieldContext ctx, const EpisodeSpec& spec);
    // On the episode's own table (an empty one when none has been read).
    GAME_BASE(FieldContext ctx, const std::string& tag);
    ~GAME_BASE() override;
    // The construction sequence of every episode, then arrange(). Call once.
    void build(HintCallback hint = {}, PhotoHintCallback photoHint = {});

    // ===== what the field scene calls =====
    // --- walking (GAME_BASE_Walk.cpp)
    void setIni(int cellX, int cellY, int warpNo = 0);
    void setCallBackOperate(OperateCallback callback) { operateCallback_ = std::move(callback); }
    void play_loop();
    void moveRight(bool sideUp);
    void moveLeft(bool sideUp);
    void moveUp(bool sideRight);
    void moveDown(bool sideRight);
    void playerAnimStop();
    void changeWay(int way);                           // 1 right, 2 left, 3 up, 4 down
    void changeWayonKaiwa(const std::string& letter);  // "R", "L", "U", "D"
    bool checkChangeDashTimming() const;
    void changeDashMode();
    bool getIsPlayerStop() const { return chipStep == 0; }
    int getPlayerMapX() const { return playerMapX; }
    int getPlayerMapY() const { return playerMapY; }

    // --- events and talks (GAME_BASE_Event.cpp)
    void changeCharTalkEvent();
    void changeCheckEvent();
    void changePhotoEvent();
    void changeAllTalkFukidashi(bool open);
    void changeTarget(int k);
    void changeSection2Target(int k);
    // At a talk's end, after kaiwaEnd: the talk button stays only if a fresh probe of the
    // partner's cell would offer the talk again; otherwise eventReadyFlg goes to 0.
    void refreshTalkButton();
    // Whether a probe of the cell of the last talk event would offer that talk now.
    bool isTalkStillOffered();
    const std::string& getTalkTag() const { return eventTalkTag; }
    void setTalkTag(const std::string& tag) { eventTalkTag = tag; }
    int getEventReadyFlg() const { return eventReadyFlg; }
    void setEventReadyFlg(int v) { eventReadyFlg = v; }
    int getAutEventFlg() const { return autEventFlg; }
    void setAutEventFlg(int v) { autEventFlg = v; }
    int getClearEfectDentatuFlg() const { return clearEfectDentatuFlg; }
    int getTransportDentatuFlg() const { return transportDentatuFlg; }
    void setTransportDentatuFlg(int v) { transportDentatuFlg = v; }
    int getTutorialFlg() const { return tutorialFlg; }
    void setTutorialFlg(int v) { tutorialFlg = v; }
    void setIsReadyTutorialYajirushi(bool v) { isReadyTutorialYajirushi = v; }

    // --- figures and their animations (GAME_BASE_Figures.cpp)
    void setCharAnim();
    int getCharAnimOrderFlg() const { return charAnimOrderFlg; }
    virtual void charExitSection2(int t);
    virtual void charExitNazotoki(int t);
    virtual void charEnterSection2(int t);
    virtual void charEnterNazotoki(int t);
    virtual void changeCharSection2(int k, const std::string& letter, int height = 0);
    void changeCharNazotoki(int k, const std::string& letter);
    int getCharNum() const { return charNum; }
    int getCharCellX() const { return charCellX; }
    int getCharCellY() const { return charCellY; }

    // --- the dialogue's row commands, items, the talk's end and the clear (GAME_BASE_Progress.cpp)
    virtual void setSelect(int /*button*/) {}
    virtual void originAct() {}
    virtual void changemissionStep(int step);
    virtual void getItem(int n, bool fromTalk = false);
    virtual void useItem(int n, bool fromTalk = false);
    virtual void updateItem(int got, int given, bool fromTalk = false);
    virtual void changeTutorialYajirushiVisible(bool /*visible*/) {}
    const std::string& getConvertWord() const { return convertWord; }
    const std::string& getConvertItemNo() const { return convertItemNoStr; }
    int getItemGetFlg() const { return itemGetFlg; }
    void setItemGetFlg(int v) { itemGetFlg = v; }
    int getItemRemoveFlg() const { return itemRemoveFlg; }
    void setItemRemoveFlg(int v) { itemRemoveFlg = v; }
    int getItemUpdateFlg() const { return itemUpdateFlg; }
    void setItemUpdateFlg(int v) { itemUpdateFlg = v; }
    int getItemUpdateNo() const { return itemUpdateNo; }
    void setItemUpdateNo(int v) { itemUpdateNo = v; }
    int getCharBmpNo(int k) const;
    virtual void kaiwaEnd();
    void setClear();
    virtual void clearEffectProcess();
    virtual void section2EffectProcess();

    // --- teardown (GAME_BASE.cpp)
    virtual void _remove();

    rt::ClipPtr talkingNpc;
    int warpStep = 0;
    int warpStepMax = 0;

    // ===== read by tests and tools =====
    int getMissionStep() const { return missionStep; }
    bool getIsClear() const { return isClear; }
    bool getHaveItem(int n) const;
    int getStageEventStat(int i) const;
    int getTalkStat(int k) const;
    ScreenPoint getPlayerScreenPoint() const;
    int getPlayerFigureY() const;
    const rt::ClipPtr& getPlayerMC() const { return playerMC; }
    rt::ClipPtr getCastMC(int k) const;
    std::shared_ptr<EventMC> getTalkBalloon(int k) const;
    std::shared_ptr<EventMC> getStageEventBalloon(int i) const;
    std::shared_ptr<MapBase> getPieceAt(MapCell c) const;
    std::shared_ptr<MapChipMC> getChipAt(int row, int column) const;
    int getMobNum() const { return mobNum; }
    rt::ClipPtr getMobMC(int m) const;
    const rt::ContainerPtr& getBottomArea() const { return bottomAreaMC; }
    const rt::ContainerPtr& getTopArea() const { return topAreaMC; }

protected:
    // ===== overridable operations, in the base's order =====
    virtual void comStageEvent(int n);
    virtual int checkAdvance(const std::string& tag);
    virtual int changeTalk(int k);
    virtual void stageEvent(int n);
    virtual int checkIventStat(int n);
    virtual int checkTalkIventStat(int k);
    // The episode's own start arrangement, after the map is built and the table applied.
    virtual void arrange() {}

    // ===== what episodes call on the base =====
    void initItemArr(int n);
    void initCharArr(int n);
    void initMob();
    void initStageEvent(int m);
    void iniEventStat();
    void setHint();
    void setMap();
    void setTalk(const std::string& tag);
    void setBaseTalk(const std::string& tag) { setTalk(tag); }
    void startAlert(int i);
    void stopAlert(int i);
    void changeVisibleChar(int k, bool shown);
    void changeVisibleObj(const std::shared_ptr<MapBase>& piece, bool shown);
    void removeChar(int k);
    // Section-2 figure `figure` (1..4) takes cast slot `k`, shown or kept hidden for the
    // closing scene to bring in; nothing when the episode has no such figure.
    void takeFigure(int k, int figure, bool shown);
    static int changeViewFromMapX(int cellX, int cellY) { return mapgeo::toView({cellX, cellY}).x; }
    static int changeViewFromMapY(int cellX, int cellY) { return mapgeo::toView({cellX, cellY}).y; }
    // Whether the table declares a talk state for cast member k.
    bool hasTalkState(int k) const;
    bool holds(const Cond& c) const;
    const EpisodeSpec& spec() const { return spec_; }

    // ===== the episode's state (names as the scripts know them) =====
    FieldContext ctx;
    int stageNo = 0;
    std::string stageTag;
    int saveNo = 0;
    int stageSec2Trigger = 0;
    std::string SECTION2_PLACE, PHOTO_PLACE, PHOTO_OBJ_TAG;
    int hintNo = 0;
    int stageRestrictAreaNo = 0;

    rt::ClipPtr playerMC, personMC;
    rt::ContainerPtr bottomAreaMC, topAreaMC;
    std::array<rt::ClipPtr, 5> charSection2MC{};  // 1..4
    int playerStdY = 0;

    int charNum = 0;
    std::vector<rt::ClipPtr> CHARACTER_ARR;
    std::vector<int> CHARACTER_POS_ARR, CHAR_BMP_NO_ARR, CHAR_EVENT_NO_ARR;
    std::vector<int> SECTION2_CHAR_POS_ARR;
    int stageEventNum = 0, eventPhotoNo = 0;
    std::vector<int> STAGE_EVENT_NUM_ARR, STAGE_EVENT_STAT_ARR;
    int ITEM_NUM = 0;
    std::vector<int> ITEM_GET_ARR;
    std::map<int, int> talkStat;  // talk state by cast index

    int missionStep = 0;
    bool isClear = false;
    int clearJunbiFlg = 0;
    int transportDentatuFlg = 0;
    int autEventFlg = 0;
    int eventReadyFlg = 0;
    std::string convertWord, convertItemNoStr;
    int charAnimOrderFlg = ANIM_END;
    rt::ClipPtr charExitMC, charExitSub1MC, charExitSub2MC;
    rt::ClipPtr charEnterMC, charEnterSub1MC, charEnterSub2MC;
    int tutorialFlg = 0;
    bool isReadyTutorialYajirushi = false;
    int itemGetFlg = 0, itemRemoveFlg = 0, itemUpdateFlg = 0, itemUpdateNo = 0;

    // --- event state
    std::string eventTag = "0", eventKind;
    int eventTarget = 0, eventNo = 0;
    int clearEfectDentatuFlg = 0;
    std::string eventTalkTag;
    MapCell eventCell{};  // the cell whose talk event was found last

    // --- map view
    int playerMapX = 0, playerMapY = 0;
    int charCellX = 0, charCellY = 0, charCellIniX = 0, charCellIniY = 0;
    int charSection2CellX = 0, charSection2CellY = 0;
    std::array<std::vector<std::shared_ptr<EventMC>>, 4> EVENT_ARR;
    std::vector<std::shared_ptr<ObjectMC>> EVENT_FUKIDASHI_SHADOW_ARR;
    std::vector<std::vector<std::shared_ptr<MapBase>>> VISIBLE_CHECK_ARR;  // [y][x]
    std::vector<std::shared_ptr<MapBase>> LAYER_CHECK_ARR;
    std::map<std::string, std::shared_ptr<ObjectMC>> SHADOW_ARR;
    std::vector<std::vector<std::shared_ptr<MapChipMC>>> MAP_CHIP_ARR;  // [row][column]
    std::vector<int> HINT_POS_ARR;
    int mobNum = 0;
    std::vector<int> MOB_POS_ARR, MOB_BMP_NO_ARR, MOB_EVENT_NO_ARR;
    std::vector<std::shared_ptr<CharacterMC>> MOB_ARR;
    std::shared_ptr<AnimFunsuiMC> funsuiAnimMC;
    std::shared_ptr<AnimTellBoxMC> tellBoxAnimMC;

    // --- walking
    int chipStep = 0, moveFlg = MOVE_NONE, mapStep = STEP_MAP_END, wayFlg = 0;
    int fixedFlg = 0, blockedFlg = 0, eventFlg = 0;
    int oneMoveX = 8, oneMoveY = 4;
    int chipSplit = 8;
    int playerHeightStep = 0, playerStepMax = 12, playerOneHeight = 8;

    // --- map view operations used by the walker and the events
    void changeVisibleMap(int direction, bool shown);
    void changeLayer();
    void pushLayerCheckMC(const std::shared_ptr<MapBase>& piece);
    void pushVisibleCheckMC(int cellX, int cellY, const std::shared_ptr<MapBase>& piece);
    void pushShadowMC(const std::shared_ptr<ObjectMC>& shadow);
    void pushEventMC(int code, const rt::DisplayObject& at, MapCell cell, int i,
                     const std::shared_ptr<ObjectMC>& mark = nullptr);
    void pushPhotoEventMC(int code, int cellY, int cellX, int i, const std::shared_ptr<ObjectMC>& mark);
    void pushCharacterMC(int code, const std::shared_ptr<CharacterMC>& figure, int k);
    void pushMobMC(int code, const std::shared_ptr<CharacterMC>& figure, int m);

private:
    // Result of probing one cell ahead.
    struct Probe {
        bool blocked = false;
        bool found = false;
    };
    Probe probe(MapCell cell);
    bool eventSearch(MapCell cell, const std::string& tag);
    void moveTry(int dir, bool flag);
    void walkFrame();
    void runCharAnim();
    void turnToPlayer(const rt::ClipPtr& figure);
    void applySpec();
    bool solidNow(const SolidRule& r) const;
    int castByTag(int tag) const;
    int mobByTag(int tag) const;
    static std::vector<int> targetDigits(int t);
    void recomputeMoveUnits();
    rt::ClipPtr makeSection2Figure(int k);
    void dressPlayer();
    // Sets the figure's place in the player clip (its height on stairs and raised ground);
    // the shadow goes with it, so the player always stands on it.
    void placePlayerFigure(double x, double y);

    const EpisodeSpec& spec_;
    std::array<std::shared_ptr<rt::Bitmap>, 5> playerPictures_{};  // by picture facing 1..4
    std::shared_ptr<rt::Bitmap> playerShadow_;
    // Standing picture and the two strides for each facing 1..4.
    std::array<std::array<rt::BitmapDataPtr, 3>, 5> playerStrides_{};
    OperateCallback operateCallback_;
    HintCallback hintCallback_;
    PhotoHintCallback photoHintCallback_;
    std::array<int, 6> talkAnimPos_{};
    int talkAnimCount_ = 0;
    bool built_ = false;
    std::array<bool, 5> section2Drawn_{};
};
