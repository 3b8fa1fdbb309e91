// The twenty-ninth episode's field on the real baked town: one man drawn at three places,
// shown and made solid one place after another by the mission step, and the clear.
#include <gtest/gtest.h>

#include "game/ClosingView.h"
#include "game/EpisodeField.h"
#include "game/GAME_ELEVATOR.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

class Elevator : public GAME_ELEVATOR {
public:
    using GAME_ELEVATOR::changeTalk;
    using GAME_ELEVATOR::checkAdvance;
    using GAME_ELEVATOR::GAME_ELEVATOR;
};

using G = GAME_ELEVATOR;

struct Field : EpisodeField<Elevator> {
    Field() : EpisodeField<Elevator>(stageNumberOf("ELEVATOR")) {}
    // The cast must be a MapBase, since the result is dereferenced without a check. It reads the
    // visibility flag of the map piece, not its solidity, which checkAdvance answers separately.
    bool shown(int k) const { return std::dynamic_pointer_cast<MapBase>(game->getCastMC(k))->getIsVisibleCheck(); }
};

}  // namespace

// The step decides which of the man's three places is solid, while the client's own cells block at
// each step until the clear.
TEST(Elevator, TheManStopsThePlayerOnlyWhereHeIsNow) {
    struct Case {
        int step;
        int client, hall, sweets, park;  // checkAdvance of each tag
    };
    // Reading down the columns, the hall blocks at steps 0 and 1, the sweet shop at 2 and the park
    // at 3. At step 4 none of his places blocks, so a step past the last place leaves no stray
    // obstacle.
    const Case cases[] = {
        {0, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {2, 1, 0, 1, 0}, {3, 1, 0, 0, 1}, {4, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.game->checkAdvance("102301"), c.client) << "step " << c.step;
        EXPECT_EQ(f.game->checkAdvance("102302"), c.hall) << "step " << c.step;
        EXPECT_EQ(f.game->checkAdvance("102303"), c.sweets) << "step " << c.step;
        EXPECT_EQ(f.game->checkAdvance("102304"), c.park) << "step " << c.step;
        // The clear is set on the same field at each step, so it has to free the cells whatever
        // the step was.
        f.game->setClear();
        for (const char* tag : {"102301", "102302", "102303", "102304"})
            EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag << " after the clear at step " << c.step;
    }
}

// A step change adds a figure and removes none. After step 3 two or more of his figures can be
// visible, although the test above finds one of them solid.
TEST(Elevator, StepsShowHimAtTheNextPlaceAndNeverHideTheLast) {
    Field f;
    EXPECT_TRUE(f.shown(G::CHAR_NO_MAN_YAKUBA));
    EXPECT_FALSE(f.shown(G::CHAR_NO_MAN_WAGASHIYA));
    EXPECT_FALSE(f.shown(G::CHAR_NO_MAN_KOEN));
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_MAN_YAKUBA)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_MAN_WAGASHIYA)->currentFrameLabel(), "STOP_LEFT");
    // Step 1 brings out no new figure; the sweet shop has to wait for step 2.
    f.game->changemissionStep(1);
    EXPECT_FALSE(f.shown(G::CHAR_NO_MAN_WAGASHIYA));
    f.game->changemissionStep(2);
    EXPECT_TRUE(f.shown(G::CHAR_NO_MAN_WAGASHIYA));
    EXPECT_EQ(f.game->getTalkBalloon(G::CHAR_NO_MAN_WAGASHIYA)->currentFrameLabel(), "FUKIDASHI_STOP");
    EXPECT_TRUE(f.shown(G::CHAR_NO_MAN_YAKUBA)) << "the script leaves him standing; his talk's exit row removes him";
    EXPECT_FALSE(f.shown(G::CHAR_NO_MAN_KOEN));
    f.game->changemissionStep(3);
    EXPECT_TRUE(f.shown(G::CHAR_NO_MAN_KOEN));
    EXPECT_TRUE(f.shown(G::CHAR_NO_MAN_WAGASHIYA));
}

TEST(Elevator, TalksAndTheClear) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    // Cast 2 follows the step and not the number of talks: 1 and 1 at step 0, 2 and 2 at step 1.
    // The client counts instead, giving 1, then 2 from the second talk on.
    const Case cases[] = {
        {1, 0, {1, 2, 2}}, {2, 0, {1, 1}}, {2, 1, {2, 2}}, {3, 2, {1, 1}}, {4, 3, {1, 1}},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.states.size(); ++i) got.push_back(f.game->changeTalk(c.cast));
        EXPECT_EQ(got, c.states) << "cast " << c.cast << " at step " << c.step;
    }
    Field f;
    f.game->changemissionStep(3);
    // The old figure is kept before the clear, because getCastMC(1) returns a different one
    // afterwards and the old one must be seen to vanish.
    const auto client = f.game->getCastMC(1);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(client)->getIsVisibleCheck());
    EXPECT_NE(f.game->getCastMC(1), client);
    EXPECT_TRUE(f.game->getCastMC(1)->visible()) << "she stands in the park";
    EXPECT_TRUE(f.shown(G::CHAR_NO_MAN_KOEN)) << "he waits for her on the bench";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // Her figure stands within sight of the clear's warp, where he sits.
    const int n = stageNumberOf("ELEVATOR");
    EXPECT_EQ(f.tables->getStageWarpTag2(n), "KOEN_UP");
    // The clear has moved the marker to the new figure's cell. The helper returns false for an
    // unknown warp tag, so a pass also shows that the warp exists. The arrival cell itself lands
    // at (256, 480), and the cell tested must fall within 32 to 608 across and 200 to 780 down.
    EXPECT_TRUE(inViewOfWarp(*f.tables, "KOEN_UP", {f.game->getCharCellX(), f.game->getCharCellY()}));
    EXPECT_TRUE(inViewOfWarp(*f.tables, "KOEN_UP", {188, 60})) << "and so is the man on his bench";
}

TEST(Elevator, ItsDialogueSendsTheManOnFromEachPlace) {
    Field f;
    const int n = stageNumberOf("ELEVATOR");
    EXPECT_EQ(f.tables->getStageSection2Trigger(n), 0);
    // talk_2_2 and talk_3_1 each carry both the next step and the man's exit. The pairing is
    // needed because the step alone leaves his previous figure standing: missionStep2 shows him at
    // the sweet shop, and charExit2 takes him out of the hall.
    const std::pair<const char*, const char*> carries[] = {{"talk_1_1", "missionStep1"}, {"talk_2_2", "missionStep2"},
                                                           {"talk_2_2", "charExit2"},    {"talk_3_1", "missionStep3"},
                                                           {"talk_3_1", "charExit3"},    {"talk_4_1", "clear"}};
    // The command is searched for as a substring of the talk's joined directions, so its position
    // and its neighbours do not matter.
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(*f.tables, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    // These talks have no command to check here, so it is enough that each one has at least one
    // row in the table.
    for (const char* talk : {"talk_1_2", "talk_2_1", "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(f.tables->getScenarioArr(n, talk).empty()) << talk;
}
