// The sixth episode's field on the real baked town: the client's talks that follow the
// chase, the cells that stop the player only at their step, the toy that comes and goes,
// and the clear.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_HARUDONARI.h"
#include "mc/game/MapBase.h"

namespace {

// The using declarations republish these base members as public so the tests can call them
// directly, and the inherited constructors let the field fixture build this class just as it would
// the base.
class Harudonari : public GAME_HARUDONARI {
public:
    using GAME_HARUDONARI::changeTalk;
    using GAME_HARUDONARI::checkAdvance;
    using GAME_HARUDONARI::checkIventStat;
    using GAME_HARUDONARI::GAME_HARUDONARI;
};

using G = GAME_HARUDONARI;

struct Field : EpisodeField<Harudonari> {
    Field() : EpisodeField<Harudonari>(stageNumberOf("HARUDONARI")) {}
};

// A null pointer or a clip that is not a MapBase gives false, because the cast then yields null
// and the check is skipped. A false result can therefore mean hidden, empty or another kind of
// clip.
bool onMap(const rt::ClipPtr& c) {
    auto piece = std::dynamic_pointer_cast<MapBase>(c);
    return piece && piece->getIsVisibleCheck();
}

}  // namespace

TEST(Harudonari, TheClientsTalkFollowsTheChaseAndTheOthersWaitForTheirStep) {
    struct Talk {
        int step, state;
    };
    struct Case {
        const char* what;
        int cast;
        std::vector<Talk> talks;
    };
    // Her state after the first talk is picked from the step, not counted up: steps 1, 2 and 3
    // give 2, 3 and 4. That is why {0, 1}, {3, 4}, {2, 3} goes back from 4 to 3 when the step goes
    // back.
    const Case cases[] = {
        {"the client: her first talk at any step, then one talk for each place of the boy",
         1,
         {{0, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 3}, {3, 4}, {3, 4}}},
        {"first met at step 3, her second talk is the third place's", 1, {{3, 1}, {3, 4}, {3, 4}}},
        {"at step 2 from her last state", 1, {{0, 1}, {3, 4}, {2, 3}}},
        {"the boy on the path: out of turn, then the errand", 2, {{0, 1}, {0, 1}, {1, 2}, {1, 2}}},
        {"first met at step 1 he takes the letter talk at once", 2, {{1, 2}}},
        {"the neighbourhood boy: step 2 then step 3, also when step 2 was skipped", 5, {{2, 1}, {2, 1}, {3, 2}}},
        {"", 5, {{3, 2}, {3, 2}}},
        {"the boy's later places and the cousin have one talk each", 3, {{2, 1}, {2, 1}}},
        {"", 4, {{3, 1}, {3, 1}}},
        {"", 6, {{3, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        // Each case needs a field of its own, because the game remembers earlier talks. In a
        // shared field the second case would open at step 3 with state 4, not 1.
        Field f;
        std::vector<int> got, want;
        for (const Talk& t : c.talks) {
            // The step is set before the talk, since changeTalk reads the step in force when it is
            // called.
            f.game->changemissionStep(t.step);
            got.push_back(f.game->changeTalk(c.cast));
            want.push_back(t.state);
        }
        // Comparing the whole sequences shows the full run of states on a failure, so a wrong turn
        // can be seen in its place.
        EXPECT_EQ(got, want) << "cast " << c.cast << ": " << c.what;
    }
}

TEST(Harudonari, EachPlaceOfTheChaseIsSolidOnlyAtItsStepAndNothingAfterTheClear) {
    // solid[step] for steps 0..3
    struct Case {
        const char* tag;
        std::array<int, 4> solid;
    };
    // Read across, the solid cell moves on with the step: 100802 holds for steps 0 and 1, 100803
    // for 2 alone and 100804 for 3 alone. 100805 and 990801 come in at step 2 and stay, while
    // 100801 is solid throughout.
    const Case cases[] = {
        {"100801", {1, 1, 1, 1}}, {"100802", {1, 1, 0, 0}}, {"100803", {0, 0, 1, 0}}, {"100804", {0, 0, 0, 1}},
        {"100805", {0, 0, 1, 1}}, {"100806", {0, 0, 0, 1}}, {"990801", {0, 0, 1, 1}},
    };
    // One field goes through all the steps, so the answers must change with the current step and
    // not stay as they were at the start.
    Field f;
    for (int step = 0; step <= 3; ++step) {
        f.game->changemissionStep(step);
        for (const Case& c : cases) EXPECT_EQ(f.game->checkAdvance(c.tag), c.solid[step]) << c.tag << " at " << step;
    }
    // The walk agrees: the boy on the path stops the player at step 1 and not at step 2.
    f.game->changemissionStep(1);
    // An ASSERT, because lastStopped and the ready flag below only mean something if this walk
    // took place.
    ASSERT_TRUE(f.bumpUpInto("100802"));
    EXPECT_TRUE(f.lastStopped);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_TALK);
    f.game->changemissionStep(2);
    ASSERT_TRUE(f.bumpUpInto("100802"));
    EXPECT_FALSE(f.lastStopped) << "his old place is free once he has moved on";
    // The bump at step 1 left this flag at EVENT_TALK, so the free cell must also withdraw the
    // offer to talk.
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_TRUE(f.game->getCastMC(G::CHAR_NO_YANKEE_1)->visible()) << "the script leaves his figure to the talk";

    // At step 3 five of the seven cells are solid, so the zeros for those five come from the clear
    // and not from the step.
    f.game->changemissionStep(3);
    f.game->setClear();
    for (const Case& c : cases) EXPECT_EQ(f.game->checkAdvance(c.tag), 0) << c.tag << " after the clear";
}

TEST(Harudonari, StepsBringOutTheBoyTheChildrenAndTheToyWhichTheClearTakesAway) {
    Field f;
    const auto toy = f.game->getRazikonMC();
    ASSERT_TRUE(toy) << "the car's piece stands at its balloon's cell";
    // Entries 0 to 5 are casts 1 to 6 and entry 6 is the toy. The cast slots are read again on
    // each call, so after the clear this reports the new figures, while the toy is the one fetched
    // at the start.
    auto shown = [&] {
        std::vector<bool> v;
        for (int k = 1; k <= 6; ++k) v.push_back(onMap(f.game->getCastMC(k)));
        v.push_back(toy->getIsVisibleCheck());
        return v;
    };
    using V = std::vector<bool>;
    EXPECT_EQ(shown(), (V{true, true, false, false, false, false, false}));
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_YANKEE_3)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_KINJO_BOY)->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_MAJIME_BOY)->currentFrameLabel(), "STOP_RIGHT");
    // Steps 1, 4 and 0 are tried before 2 and 3, while the late figures are still hidden, so a
    // figure brought out by the wrong step would show up here.
    for (int step : {1, 4, 0}) f.game->changemissionStep(step);
    EXPECT_EQ(shown(), (V{true, true, false, false, false, false, false})) << "other steps show nothing";
    f.game->changemissionStep(2);
    // Step 2 adds casts 3 and 5 and the toy. Step 3 then adds 4 and 6 without hiding the earlier
    // ones.
    EXPECT_EQ(shown(), (V{true, true, true, false, true, false, true}));
    f.game->changemissionStep(3);
    EXPECT_EQ(shown(), (V{true, true, true, true, true, true, true}));
    // The toy stops the player but never offers the check button.
    EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_RAZIKON), 1);
    ASSERT_TRUE(f.bumpUpInto("990801"));
    EXPECT_TRUE(f.lastStopped);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    // The old figures are kept here because the clear puts new ones in their slots, and afterwards
    // the slots no longer lead to them.
    const auto client = f.game->getCastMC(G::CHAR_NO_IRAININ);
    const auto boy = f.game->getCastMC(2);
    f.game->setClear();
    // The bump into the toy left the flag at EVENT_NONE, so it is raised by hand; otherwise the
    // check for a reset below would pass without one.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_NE(f.game->getCastMC(G::CHAR_NO_IRAININ), client) << "her figure at the school takes her slot";
    EXPECT_TRUE(f.game->getCastMC(G::CHAR_NO_IRAININ)->visible());
    EXPECT_FALSE(onMap(client));
    // The boy comes up to the school to speak there: his figure by the clock takes his slot.
    EXPECT_NE(f.game->getCastMC(2), boy);
    EXPECT_TRUE(f.game->getCastMC(2)->visible());
    EXPECT_FALSE(onMap(boy));
    // His second figure stays as it stood; the rest leave with the toy.
    EXPECT_EQ(shown(), (V{false, false, true, false, false, false, false}));
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    f.game->_remove();
    EXPECT_FALSE(f.game->getRazikonMC());
}

TEST(Harudonari, TheDialogueMovesTheChaseOnInTheRightTalks) {
    Field f;
    const int stage = stageNumberOf("HARUDONARI");
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"talk_1_1", {"kaiwa_get_item1", "missionStep1"}},
        {"talk_2_2", {"charExit2", "missionStep2"}},
        {"talk_3_1", {"charExit3", "missionStep3"}},
        {"talk_4_1", {"kaiwa_use_item1", "clear"}},
    };
    for (const auto& [talk, commands] : rows) {
        // The directions are searched as one text, so this proves that a command is present, not
        // its position or how often it comes.
        const std::string all = directionsOf(*f.tables, stage, talk);
        for (const char* c : commands) EXPECT_NE(all.find(c), std::string::npos) << talk << " carries " << c;
    }
    // The repeats move nothing on.
    for (const char* talk : {"talk_1_2", "talk_1_3", "talk_1_4", "talk_2_1", "talk_5_1", "talk_5_2", "talk_6_1"})
        EXPECT_EQ(directionsOf(*f.tables, stage, talk).find("missionStep"), std::string::npos) << talk;
}
