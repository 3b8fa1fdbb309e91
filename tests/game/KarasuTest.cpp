// The thirteenth episode's field on the real baked town: the errand talks that wait for
// their step, the client who leaves and stands again at the lone cherry, the chick that only
// blocks, the camera of the closing scene and the clear's four figures.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_KARASU.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

// The using declarations make three of the game's own rule methods callable from the tests, so the
// talk state, the blocking and the event status can be asked for directly instead of through a
// played scene. The inherited constructors let EpisodeField build this class just as it would
// build the base.
class Karasu : public GAME_KARASU {
public:
    using GAME_KARASU::changeTalk;
    using GAME_KARASU::checkAdvance;
    using GAME_KARASU::checkIventStat;
    using GAME_KARASU::GAME_KARASU;
};

using G = GAME_KARASU;

// The stage number is looked up by its name, so these tests hold even if the stage gets another
// number in the tables.
struct Field : EpisodeField<Karasu> {
    Field() : EpisodeField<Karasu>(stageNumberOf("KARASU")) {}
};

// A null pointer or a clip that is not a MapBase also gives false. An EXPECT_FALSE on this
// therefore proves a removal only for a clip already known to exist, which is why the tests below
// fetch and check their clips beforehand.
bool onMap(const rt::ClipPtr& c) {
    auto piece = std::dynamic_pointer_cast<MapBase>(c);
    return piece && piece->getIsVisibleCheck();
}

}  // namespace

// changeTalk remembers what a character has already said, so each case gets a fresh field and
// plays its talks in order.
TEST(Karasu, TheGirlAndTheClerkKeepTheirErrandTalkForTheirStep) {
    struct Case {
        int cast;
        std::vector<std::pair<int, int>> talks;  // step, state
    };
    // Cast 5 shows the rule: at step 0 it repeats state 1, the move to step 1 releases state 2,
    // the next talk gives 3, and 3 then stays. Cast 6 still says 1 at step 1 and gets its state 2
    // at step 2.
    const Case cases[] = {
        {1, {{0, 1}, {1, 2}, {1, 2}}},         {5, {{0, 1}, {0, 1}, {1, 2}, {1, 3}, {2, 3}}},
        {5, {{2, 1}, {2, 2}, {2, 3}, {3, 3}}},  // first met at step 2: all three in turn
        {6, {{0, 1}, {1, 1}, {2, 2}, {2, 3}}}, {7, {{3, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        Field f;
        std::vector<int> got, want;
        for (auto [step, state] : c.talks) {
            // The step is set before the talk because changeTalk picks the state from the step in
            // force at that moment.
            f.game->changemissionStep(step);
            got.push_back(f.game->changeTalk(c.cast));
            want.push_back(state);
        }
        EXPECT_EQ(got, want) << "cast " << c.cast;
    }
    Field f;
    for (int k : {2, 3, 4}) EXPECT_EQ(f.game->changeTalk(k), 0) << "never a talk target: " << k;
}

// One field is walked upwards through steps 0 to 3 and then cleared. The order matters, since the
// client's slot and clips change on the way.
TEST(Karasu, TheClientMovesToTheCherryAndTheChickOnlyBlocks) {
    Field f;
    // Both clips are fetched before any step change. At step 3 the first slot is pointed at the
    // second clip, so a later getCastMC could no longer reach the first figure.
    const auto first = f.game->getCastMC(G::CHAR_NO_IRAININ_NANOHANA);
    const auto second = f.game->getCastMC(G::CHAR_NO_IRAININ_IPPONZAKURA);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_KARASU_CHILD)->currentFrameLabel(), "STOP_RIGHT");
    const auto balloon = f.game->getTalkBalloon(G::CHAR_NO_KARASU_CHILD);
    EXPECT_TRUE(balloon && balloon->isRemoved()) << "the chick's balloon goes for good";
    struct Case {
        const char* tag;
        std::array<int, 4> solid;  // at steps 0..3
    };
    // The client's two cells are not solid together: 100302 blocks at steps 0 and 1, 100402 at
    // step 3, and at step 2 both are free while she is between places. The chick's cell 102904
    // follows her second one.
    const Case cases[] = {{"100302", {1, 1, 0, 0}},
                          {"100402", {0, 0, 0, 1}},
                          {"102904", {0, 0, 0, 1}},
                          {"102805", {1, 1, 1, 1}},
                          {"102301", {1, 1, 1, 1}}};
    // The marker cell is read before the first step change, so that step 1 can be shown to leave
    // it where it was.
    const int iniX = f.game->getCharCellX(), iniY = f.game->getCharCellY();
    for (int step = 0; step <= 3; ++step) {
        f.game->changemissionStep(step);
        for (const Case& c : cases) EXPECT_EQ(f.game->checkAdvance(c.tag), c.solid[step]) << c.tag << " at " << step;
        if (step == 1) {
            EXPECT_EQ(f.game->getCharCellX(), iniX);
            EXPECT_EQ(f.game->getCharCellY(), iniY);
            EXPECT_TRUE(onMap(first));
            EXPECT_FALSE(onMap(second));
            EXPECT_FALSE(onMap(f.game->getCastMC(G::CHAR_NO_KARASU_CHILD)));
        }
        if (step == 2) {
            // A marker cell of 0, 0 stands for no marker.
            EXPECT_EQ(f.game->getCharCellX(), 0) << "no marker while she is on her way";
            EXPECT_EQ(f.game->getCharCellY(), 0);
            EXPECT_FALSE(onMap(first));
        }
    }
    EXPECT_TRUE(onMap(second));
    EXPECT_TRUE(onMap(f.game->getCastMC(G::CHAR_NO_KARASU_CHILD)));
    // After step 3 both client numbers give the same clip, and the marker is back on that clip's
    // cell.
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_IRAININ_NANOHANA), second) << "her slot is the cherry's figure";
    auto piece = std::dynamic_pointer_cast<MapBase>(second);
    EXPECT_EQ(f.game->getCharCellX(), piece->cellX);
    EXPECT_EQ(f.game->getCharCellY(), piece->cellY);
    // Walking into the chick stops the player and offers nothing; her second figure talks.
    ASSERT_TRUE(f.bumpUpInto("102904"));
    // The stop shows that the player really ran into the chick, so the EVENT_NONE that follows is
    // the chick's answer and not the result of a walk that missed it.
    EXPECT_TRUE(f.lastStopped);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    ASSERT_TRUE(f.bumpUpInto("100402"));
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_TALK);
    f.game->setClear();
    for (const char* tag : {"100402", "102904"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag << " after the clear";
}

// Clips are collected at step 3, the clear is run, and the camera is then stepped by repeated
// originAct calls.
TEST(Karasu, TheCameraComesOutOnceAndTheClearSetsFourFigures) {
    Field f;
    const auto camera = f.game->getCameraSec2MC();
    ASSERT_TRUE(camera) << "the camera's piece stands at its balloon's cell";
    EXPECT_FALSE(camera->getIsVisibleCheck());
    EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_CAMERA_SEC2), 0);
    // The second client and the chick stand on the map from step 3, so their absence later on is
    // the work of the clear.
    f.game->changemissionStep(3);
    const auto second = f.game->getCastMC(G::CHAR_NO_IRAININ_IPPONZAKURA);
    const auto chick = f.game->getCastMC(G::CHAR_NO_KARASU_CHILD);
    // Field clips have to be fetched before the clear, because afterwards slots 1 to 4 return the
    // closing scene's figures.
    const auto mother = f.game->getCastMC(G::CHAR_NO_MOTHER), crow = f.game->getCastMC(G::CHAR_NO_KARASU_PARENT);
    f.game->setClear();
    // The flag is raised on purpose, so the EVENT_NONE checked below shows that clearEffectProcess
    // resets it.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_FALSE(onMap(second)) << "the client's clip at her second place is the one removed";
    EXPECT_FALSE(onMap(chick));
    EXPECT_TRUE(onMap(mother)) << "the field's mother and crow stay";
    EXPECT_TRUE(onMap(crow));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(f.game->getCastMC(k), f.game->getSection2Figure(k)) << k;
        const bool shown = k == 1 || k == 4;
        EXPECT_EQ(f.game->getSection2Figure(k)->visible(), shown) << "figure " << k;
        // The two figures that start hidden, 2 and 3, must be at alpha 0 as well as not visible.
        if (!shown) {
            EXPECT_EQ(f.game->getSection2Figure(k)->alpha(), 0) << "figure " << k;
        }
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    // The first call shows the camera, the second hides it and the third leaves it hidden, yet the
    // action count still rises to 3.
    f.game->originAct();
    EXPECT_TRUE(camera->getIsVisibleCheck());
    f.game->originAct();
    EXPECT_FALSE(camera->getIsVisibleCheck());
    f.game->originAct();
    EXPECT_FALSE(camera->getIsVisibleCheck()) << "a third changes nothing";
    EXPECT_EQ(f.game->getActionNum(), 3);
    // The local pointer keeps its clip alive, so the null from the getter means that the game has
    // dropped its own reference.
    f.game->_remove();
    EXPECT_FALSE(f.game->getCameraSec2MC());
}

TEST(Karasu, TheDialogueMovesTheErrandsOnInTheRightTalks) {
    Field f;
    const int stage = stageNumberOf("KARASU");
    // The two numbers in a talk name are the cast and the state changeTalk returns. The chain
    // matches the first test: cast 5 reaches state 2 at step 1 and its talk sets step 2, cast 6
    // reaches state 2 at step 2 and sets step 3, and cast 7 then clears.
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"talk_1_1", {"kaiwa_get_item1", "kaiwa_get_item2", "missionStep1"}},
        {"talk_5_2", {"kaiwa_use_item1", "missionStep2"}},
        {"talk_6_2", {"kaiwa_upd_item32", "missionStep3"}},
        {"talk_7_1", {"kaiwa_use_item3", "clear"}},
    };
    for (const auto& [talk, commands] : rows) {
        const std::string all = directionsOf(*f.tables, stage, talk);
        // This is a plain text search, so it proves that the command is there but says nothing
        // about the order of commands.
        for (const char* c : commands) EXPECT_NE(all.find(c), std::string::npos) << talk << " carries " << c;
    }
    std::string closing = directionsOf(*f.tables, stage, "scenario_2");
    int acts = 0;
    // The search restarts one character past the last hit, so every occurrence is counted. Two is
    // the number originAct needs to show the camera and hide it again.
    for (auto at = closing.find("originAct"); at != std::string::npos; at = closing.find("originAct", at + 1)) ++acts;
    EXPECT_EQ(acts, 2) << "the camera comes out and goes away";
}
