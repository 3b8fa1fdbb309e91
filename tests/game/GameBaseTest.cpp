#include <gtest/gtest.h>

#include "game/FieldFixture.h"
#include "mc/game/CharacterMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapChipMC.h"

using fieldtest::Data;
using fieldtest::Town;

namespace {

// The fixture episode, stated as a table the way the forty scripts are.
const EpisodeSpec& fixtureSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 880, .bmp = 71, .eventTag = 100701, .talkMax = 3, .solid = {SolidRule::UntilClear}},
                 {.spot = 881, .bmp = 72, .eventTag = 100702, .solid = {SolidRule::Always}},
                 {.spot = 884,
                  .bmp = 73,
                  .eventTag = 100703,
                  .talkMax = 2,
                  .turn = 1,
                  .solid = {SolidRule::Always},
                  .facing = "L"}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::hasItem(1), .use = 3}},
        .figures = {{.spot = 738}, {.spot = 739}},
        .events = {{.object = 254,
                    .startStat = 1,
                    .gated = true,
                    .talk = "talk_ticket",
                    .when = Cond::stepIs(3),
                    .stopOnExamine = true}},
        .items = 2,
        .solidTags = {{.tag = 990750, .when = Cond::always(), .autoEvent = true}},
        .stepActions = {{.step = 3, .op = StepAction::StartAlert, .arg = 1}},
        .clearSwaps = {{.cast = 1, .figure = 1}}};
    return s;
}

class GAME_FIXTURE : public GAME_BASE {
public:
    explicit GAME_FIXTURE(FieldContext c) : GAME_BASE(c, fixtureSpec()) {}
    using GAME_BASE::changeVisibleChar;
};

struct Field {
    Data data;
    std::vector<std::tuple<int, int, int>> hints;
    std::vector<std::pair<int, int>> photos;
    std::shared_ptr<GAME_BASE> game;
    int blocked = 0;

    explicit Field(const Town& town, MapCell start = {20, 20}) : data(town) {
        GAME_BASE::registerEpisode("FIXTURE", [](FieldContext c) { return std::make_shared<GAME_FIXTURE>(c); });
        game = GAME_BASE::create(
            "FIXTURE", data.ctx(), [this](int k, int x, int y) { hints.emplace_back(k, x, y); },
            [this](int x, int y) { photos.emplace_back(x, y); });
        game->setCallBackOperate([this] { ++blocked; });
        game->setIni(start.x, start.y);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->play_loop();
    }
    // One held swipe to the right until the step ends.
    void stepRight() {
        game->moveRight(false);
        while (!game->getIsPlayerStop() || game->getEventReadyFlg() < 0) {
            game->play_loop();
            if (game->getIsPlayerStop()) break;
        }
    }
    MapCell cell() const { return {game->getPlayerMapX(), game->getPlayerMapY()}; }
};

// Cast member 1 two cells right of (22, 20), bumped into from there.
Town castTown() {
    Town t;
    t.set(25, 20, "1,001,880");
    t.set(24, 20, "9,001,000,100701");
    t.set(24, 21, "9,001,000,100701");
    return t;
}

}  // namespace

TEST(MapGeometry, CellsAndViewPointsConvertBothWays) {
    for (MapCell c :
         {MapCell{0, 0}, MapCell{1, 0}, MapCell{0, 1}, MapCell{84, 83}, MapCell{100, 60}, MapCell{3, 150}}) {
        const ViewPoint v = mapgeo::toView(c);
        EXPECT_EQ(v, (ViewPoint{32 * (c.x + c.y), 16 * (c.y - c.x)}));
        EXPECT_EQ(mapgeo::toCell(v), c);
    }
    EXPECT_EQ(mapgeo::toScreen({100, -50}, {256, 480}), (ScreenPoint{356, 430}));
}

TEST(GameBase, BuildsOnlyWhatTheEpisodeOwnsAndReportsHintsAndThePhoto) {
    Town t;
    t.set(30, 10, "0,001,880");  // cast 1, also hint icon 1
    t.set(31, 10, "0,001,880");  // the same icon on a second cell
    t.set(30, 12, "0,001,823");  // passer-by
    t.set(30, 14, "0,001,882");  // passer-by drawn with cast 3's picture: left out
    t.set(30, 16, "0,001,950");  // a spot of nobody
    t.set(30, 18, "0,001,521");  // an event object of another episode
    t.set(30, 20, "0,001,760");  // a section-2 spot of another episode
    t.set(30, 22, "0,001,607");  // the photo spot (600 + save number 7)
    t.set(30, 24, "0,001,254");  // the stage event drawn as a plain object, hint icon 2
    Field f(t);
    auto& g = *f.game;
    EXPECT_TRUE(std::dynamic_pointer_cast<CharacterMC>(g.getPieceAt({30, 10})));
    EXPECT_TRUE(std::dynamic_pointer_cast<CharacterMC>(g.getPieceAt({30, 12})));
    EXPECT_EQ(g.getMobNum(), 1);
    for (MapCell c : {MapCell{30, 14}, MapCell{30, 16}, MapCell{30, 18}, MapCell{30, 20}})
        EXPECT_FALSE(g.getPieceAt(c)) << c.x << "," << c.y;
    EXPECT_EQ(f.hints, (std::vector<std::tuple<int, int, int>>{{1, 31, 10}, {1, 30, 10}, {2, 30, 24}}));
    EXPECT_EQ(f.photos, (std::vector<std::pair<int, int>>{{30, 22}}));
    // The photo balloon shows while the photo is not taken; the stage event's alert starts off.
    EXPECT_EQ(g.getStageEventBalloon(2)->currentFrameLabel(), "FUKIDASHI_STOP");
    EXPECT_FALSE(g.getStageEventBalloon(1)->visible());
    // A cast member's talk balloon shows from the start.
    EXPECT_EQ(g.getTalkBalloon(1)->currentFrameLabel(), "FUKIDASHI_STOP");
    EXPECT_EQ(g.getCharCellX(), 30);  // columns are built from the right: the last spot built
}

TEST(GameBase, WalkingRightTakesHalfASplitAndScrollsTheView) {
    for (int split : {Pro::CHIP_SPLIT_NORMAL, Pro::CHIP_SPLIT_DASH}) {
        Field f(Town{}, {40, 20});
        f.data.pro.CHIP_SPLIT = split;
        f.game->changeDashMode();
        const double vx = f.game->x(), vy = f.game->y();
        f.game->moveRight(false);
        int frames = 0;
        do {
            f.game->play_loop();
            ++frames;
            f.game->moveLeft(false);  // ignored while a step is under way
        } while (!f.game->getIsPlayerStop());
        EXPECT_EQ(frames, split / 2);
        EXPECT_EQ(f.cell(), (MapCell{41, 20}));
        EXPECT_EQ(f.game->x(), vx - 32);
        EXPECT_EQ(f.game->y(), vy + 16);
        EXPECT_EQ(f.game->getPlayerScreenPoint(), (ScreenPoint{256, 480}));
    }
}

TEST(GameBase, AWallStopsFirstThenTheNextTrySideSteps) {
    Town t;
    t.set(22, 20, "1,001,000");
    t.set(22, 21, "1,001,000");
    Field f(t);
    f.game->moveRight(true);
    EXPECT_EQ(f.blocked, 1);
    EXPECT_TRUE(f.game->getIsPlayerStop());
    f.game->moveRight(true);  // side-step up
    f.frames(4);
    EXPECT_EQ(f.cell(), (MapCell{20, 19}));
    // Up is walled too: nothing moves and the callback is not called again.
    t.set(22, 19, "1,001,000");
    t.set(20, 18, "1,001,000");
    Field g(t, {20, 19});
    g.game->moveRight(true);
    g.game->moveRight(true);
    g.frames(4);
    EXPECT_EQ(g.cell(), (MapCell{20, 19}));
    EXPECT_EQ(g.blocked, 1);
}

TEST(GameBase, StairsRaiseTheFigureStepByStepAndWarpsPlaceItHigh) {
    Field f(Town{}, {32, 44});
    const int ground = f.game->getPlayerFigureY();
    // The shadow rises and falls with the figure: the player stands on it at every height.
    const auto shadow = f.game->getPlayerMC()->childByName("_shadowMC");
    const double shadowGround = shadow->y();
    std::vector<int> rises;
    int last = ground;
    for (int step = 0; step < 5; ++step) {
        f.game->moveUp(false);
        do {
            f.game->play_loop();
            if (f.game->getPlayerFigureY() != last) rises.push_back(last - f.game->getPlayerFigureY());
            last = f.game->getPlayerFigureY();
        } while (!f.game->getIsPlayerStop());
    }
    EXPECT_EQ(rises, std::vector<int>(12, 8));
    EXPECT_EQ(f.game->getPlayerFigureY(), ground - 96);
    EXPECT_EQ(shadow->y(), shadowGround - 96);
    EXPECT_FALSE(f.game->checkChangeDashTimming());  // a step direction is still set
    auto person = f.game->getPlayerMC()->child<rt::MovieClip>("_personMC");
    f.game->setIni(40, 30, 2);
    EXPECT_EQ(f.game->getPlayerFigureY(), ground - 96);
    EXPECT_EQ(shadow->y(), shadowGround - 96);
    EXPECT_EQ(person->currentFrameLabel(), "STOP_DOWN");
    f.game->setIni(14, 20);
    EXPECT_EQ(f.game->getPlayerFigureY(), ground);
    EXPECT_EQ(shadow->y(), shadowGround);
    EXPECT_EQ(person->currentFrameLabel(), "STOP_LEFT");
}

TEST(GameBase, WindowShowsAndHidesOneEdgePerStep) {
    Town t;
    t.set(8, 20, "0,001,005");   // 32 left of the player's cell after one step right: hidden
    t.set(73, 20, "0,001,005");  // 32 right of the new cell: shown
    Field f(t, {40, 20});
    auto left = f.game->getPieceAt({8, 20}), right = f.game->getPieceAt({73, 20});
    EXPECT_TRUE(left->visible());
    EXPECT_FALSE(right->visible());
    f.game->moveRight(false);
    f.frames(4);
    EXPECT_FALSE(left->visible());
    EXPECT_TRUE(right->visible());
    // A chip is shown as soon as its anchor enters the window.
    EXPECT_TRUE(f.game->getChipAt(3, 12)->visible());  // anchor (73, 19)
}

TEST(GameBase, PlayerIsDrawnInFrontOfTheLastNearbyPieceAboveIt) {
    Town t;
    t.set(24, 20, "1,001,005");  // above the player's screen height (smaller view y)
    t.set(22, 18, "1,001,005");
    t.set(21, 25, "1,001,005");  // below it on screen: player stays behind
    t.set(14, 14, "1,001,005");  // built last and as high, but outside the 10 x 9 box
    Field f(t, {20, 20});
    auto& g = *f.game;
    const int player = g.childIndex(g.getPlayerMC().get());
    const int a = g.childIndex(g.getPieceAt({24, 20}).get()), b = g.childIndex(g.getPieceAt({22, 18}).get());
    EXPECT_EQ(player, std::max(a, b) + 1);
    EXPECT_LT(player, g.childIndex(g.getPieceAt({21, 25}).get()));
    EXPECT_GT(g.childIndex(g.getPieceAt({14, 14}).get()), player);
}

TEST(GameBase, ProbeRulesOfTheSharedTags) {
    struct Case {
        const char* cell;
        bool walks;
        int ready;
        int aut;
        std::string talk;
    } cases[] = {
        {"9,001,000,999992", true, 0, 0, ""},              // area 2 is open to an episode of area 2
        {"9,001,000,999993", false, 2, 1, "base_talk_1"},  // area 3 is not
        {"9,001,000", false, 0, 0, ""},                    // a 9 without a tag blocks
        {"9,001,000,999999", false, 2, 1, "base_tutorial"},
        {"9,001,000,400012", true, 0, 0, ""},   // the section-2 place before the clear
        {"1,001,000,992201", false, 0, 0, ""},  // a stage event of another episode
        {"1,001,000,990701", false, 0, 0, ""},  // our stage event 1, withheld while off
        {"1,001,000,100702", false, 0, 0, ""},  // a cast member without a talk state
    };
    for (const auto& c : cases) {
        Town t;
        t.set(22, 20, c.cell);
        t.set(22, 21, c.cell);
        Field f(t);
        f.game->moveRight(false);
        f.frames(4);
        EXPECT_EQ(f.cell() == (MapCell{21, 20}), c.walks) << c.cell;
        EXPECT_EQ(f.game->getEventReadyFlg(), c.ready) << c.cell;
        EXPECT_EQ(f.game->getAutEventFlg(), c.aut) << c.cell;
        if (c.aut) f.game->changeCheckEvent();
        EXPECT_EQ(f.game->getTalkTag(), c.talk) << c.cell;
    }
    // Once the tutorial is done, 999999 is walked over.
    Town t;
    t.set(22, 20, "9,001,000,999999");
    t.set(22, 21, "9,001,000,999999");
    Data probeData(t);
    probeData.pro.tutorialFlg = 1;
    GAME_BASE::registerEpisode("FIXTURE", [](FieldContext c) { return std::make_shared<GAME_FIXTURE>(c); });
    auto g = GAME_BASE::create("FIXTURE", probeData.ctx());
    g->setIni(20, 20);
    g->moveRight(false);
    for (int i = 0; i < 4; ++i) g->play_loop();
    EXPECT_EQ(g->getPlayerMapX(), 21);
}

TEST(GameBase, AnAutomaticFlagFromASideStepOrSecondProbeDoesNotCount) {
    // Side-step: right is a wall, the cells above carry an automatic tag of the episode.
    Town t;
    t.set(22, 20, "1,001,000");
    t.set(22, 21, "1,001,000");
    t.set(20, 19, "9,001,000,990750");
    t.set(21, 19, "9,001,000,990750");
    Field f(t);
    f.game->moveRight(true);
    f.game->moveRight(true);
    EXPECT_EQ(f.game->getAutEventFlg(), 0);
    EXPECT_EQ(f.game->getEventReadyFlg(), 0);
    EXPECT_EQ(f.cell(), (MapCell{20, 20}));  // the cell still blocks
    // Second probe: the first cell's talk wins, the second cell's flag is void.
    Town u = castTown();
    u.set(24, 21, "9,001,000,990750");
    Field g(u, {22, 20});
    g.game->moveRight(false);
    EXPECT_EQ(g.game->getEventReadyFlg(), GAME_BASE::EVENT_TALK);
    EXPECT_EQ(g.game->getAutEventFlg(), 0);
    // Bumped into directly, the tag runs its event.
    Town v;
    v.set(22, 20, "9,001,000,990750");
    v.set(22, 21, "9,001,000,990750");
    Field h(v);
    h.game->moveRight(false);
    EXPECT_EQ(h.game->getAutEventFlg(), 1);
    EXPECT_EQ(h.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK);
}

TEST(GameBase, TalkStatesFollowTheTableAndTheButtonReturnsOnlyWhileOffered) {
    Field f(castTown(), {22, 20});
    auto& g = *f.game;
    auto talk = [&] {
        g.moveRight(false);
        EXPECT_EQ(g.getEventReadyFlg(), GAME_BASE::EVENT_TALK);
        g.changeCharTalkEvent();
        std::string tag = g.getTalkTag();
        g.setTalkTag("");
        g.kaiwaEnd();
        g.refreshTalkButton();
        return tag;
    };
    EXPECT_EQ(talk(), "talk_1_1");
    EXPECT_EQ(g.getEventReadyFlg(), GAME_BASE::EVENT_TALK);  // still talkable: the button stays
    EXPECT_EQ(talk(), "talk_1_2");
    g.getItem(1, true);
    EXPECT_EQ(talk(), "talk_1_3");  // the table's adjustment skips ahead
    EXPECT_EQ(talk(), "talk_1_3");  // capped at the last state
    EXPECT_EQ(g.getTalkStat(1), 3);
    // After the clear the partner is walked over: the button must not come back.
    g.changeCharTalkEvent();
    g.setClear();
    g.kaiwaEnd();
    g.refreshTalkButton();
    EXPECT_EQ(g.getEventReadyFlg(), 0);
}

TEST(GameBase, TurnRuleAndPassersBy) {
    Town t = castTown();
    t.set(25, 30, "1,001,884");
    t.set(24, 30, "1,001,000,100703");
    t.set(24, 31, "1,001,000,100703");
    t.set(25, 40, "1,001,823");
    t.set(24, 40, "1,001,000,100823");
    t.set(24, 41, "1,001,000,100823");
    {
        Field f(t, {22, 30});
        std::vector<std::string> tags;
        for (int i = 0; i < 4; ++i) {
            if (i == 2) f.game->changemissionStep(1);
            f.game->moveRight(false);
            f.game->changeCharTalkEvent();
            tags.push_back(f.game->getTalkTag());
        }
        EXPECT_EQ(tags, (std::vector<std::string>{"talk_3_1", "talk_3_1", "talk_3_2", "talk_3_2"}));
    }
    Field f(t, {22, 40});
    f.game->moveRight(false);
    f.game->changeCharTalkEvent();
    EXPECT_EQ(f.game->getTalkTag(), "base_mob_talk_823");
    EXPECT_EQ(f.game->getMobMC(1)->currentFrameLabel(), "STOP_LEFT");  // the player stands left, lower
    EXPECT_EQ(f.game->talkingNpc, f.game->getMobMC(1));
    // In the passer-by's talk a row spoken by cast member 3 or by the keeper hops them.
    f.game->changeTarget(3);
    EXPECT_EQ(f.game->talkingNpc, f.game->getCastMC(3));
    f.game->changeTarget(0);
    EXPECT_EQ(f.game->talkingNpc, f.game->getPlayerMC());
}

TEST(GameBase, StepActionsOpenTheStageEventAndItsTalkPlaysOnce) {
    Town t;
    t.set(25, 20, "1,001,254");
    t.set(22, 20, "1,001,000,990701");
    t.set(22, 21, "1,001,000,990701");
    Field f(t);
    auto& g = *f.game;
    g.moveRight(false);
    EXPECT_EQ(g.getEventReadyFlg(), 0);  // off until mission step 3
    g.changemissionStep(3);
    EXPECT_EQ(g.getStageEventStat(1), 0);
    g.moveRight(false);
    ASSERT_EQ(g.getEventReadyFlg(), GAME_BASE::EVENT_CHECK);
    g.changeCheckEvent();
    EXPECT_EQ(g.getTalkTag(), "talk_ticket");
    EXPECT_EQ(g.getStageEventStat(1), 1);
    g.setTalkTag("");
    g.playerAnimStop();
    g.moveRight(false);
    EXPECT_EQ(g.getEventReadyFlg(), 0);
}

TEST(GameBase, ItemsRaiseTheirFlagsAndQueueTheGetTalkOutsideATalk) {
    Field f(Town{});
    auto& g = *f.game;
    g.getItem(2, true);
    EXPECT_EQ(g.getTalkTag(), "");
    EXPECT_EQ(g.getItemGetFlg(), 2);
    g.getItem(1);
    EXPECT_EQ(g.getTalkTag(), "talk_get_1");
    g.updateItem(2, 1);
    EXPECT_TRUE(g.getHaveItem(2));
    EXPECT_FALSE(g.getHaveItem(1));
    EXPECT_EQ(g.getItemUpdateFlg(), 1);
    EXPECT_EQ(g.getItemUpdateNo(), 2);
    g.useItem(2);
    EXPECT_EQ(g.getItemRemoveFlg(), 2);
    EXPECT_FALSE(g.getHaveItem(3));  // beyond the episode's items
}

TEST(GameBase, FigureAnimations) {
    Town t = castTown();
    t.set(25, 24, "1,001,881");
    t.set(30, 30, "1,001,738");
    Field f(t, {22, 20});
    auto& g = *f.game;
    // The talk hop rises 4, 6, 4, 2, 0 and a talk ended mid-hop leaves the figure at rest.
    auto fig = g.getCastMC(1);
    const double rest = fig->y();
    g.changeTarget(1);
    g.talkingNpc = fig;
    g.setCharAnim();
    std::vector<double> ys;
    for (int i = 0; i < 5; ++i) {
        g.play_loop();
        ys.push_back(rest - fig->y());
    }
    EXPECT_EQ(ys, (std::vector<double>{4, 6, 4, 2, 0}));
    EXPECT_EQ(g.getCharAnimOrderFlg(), GAME_BASE::ANIM_END);
    g.talkingNpc = fig;
    g.setCharAnim();
    g.play_loop();
    g.kaiwaEnd();
    EXPECT_EQ(fig->y(), rest);
    // Two cast members fade in together, 0.1 a frame.
    g.charEnterNazotoki(12);
    EXPECT_EQ(g.getCastMC(2)->alpha(), 0);
    int frames = 0;
    while (g.getCharAnimOrderFlg() != GAME_BASE::ANIM_END && frames < 50) g.play_loop(), ++frames;
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(g.getCastMC(2)->alpha(), 1);
    EXPECT_TRUE(g.getCastMC(2)->visible());
    // A cast member that fades out loses its balloon for good.
    g.charExitNazotoki(1);
    while (g.getCharAnimOrderFlg() != GAME_BASE::ANIM_END) g.play_loop();
    EXPECT_FALSE(fig->visible());
    EXPECT_TRUE(g.getTalkBalloon(1)->isRemoved());
    // The clear swap puts section-2 figure 1 in cast slot 1 and moves the client marker.
    g.setClear();
    g.clearEffectProcess();
    EXPECT_EQ(g.getCharCellX(), 30);
    EXPECT_TRUE(g.getCastMC(1)->visible());
    EXPECT_NE(g.getCastMC(1), fig);
}

TEST(GameBase, UnknownEpisodeHasNoScriptAndTeardownEmptiesTheView) {
    Data d{Town{}};
    EXPECT_EQ(GAME_BASE::create("NO_SUCH_EPISODE", d.ctx()), nullptr);
    Field f(castTown());
    f.game->_remove();
    EXPECT_EQ(f.game->numChildren(), 0);
    EXPECT_EQ(f.game->getCastMC(1), nullptr);
}
