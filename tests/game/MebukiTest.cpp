// The seventh episode's field on the real baked town: the client's and the naughty boy's
// talks by the mission step and the parts held, the two parts on the ground of the
// children's square, the one-time news of the three parts, and the clear.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_MEBUKI.h"
#include "mc/game/MapBase.h"

namespace {

class Mebuki : public GAME_MEBUKI {
public:
    using GAME_MEBUKI::changeTalk;
    using GAME_MEBUKI::checkAdvance;
    using GAME_MEBUKI::checkIventStat;
    using GAME_MEBUKI::GAME_MEBUKI;
    using GAME_MEBUKI::stageEvent;
    // Reads the flag that kaiwaEnd raises for the news of the three parts; tests put it back with
    // setTransportDentatuFlg.
    int transport() const { return transportDentatuFlg; }
};

using G = GAME_MEBUKI;

struct Field : EpisodeField<Mebuki> {
    Field() : EpisodeField<Mebuki>(stageNumberOf("MEBUKI")) {}
    // The talk tag is emptied first, so an event that starts no talk returns an empty string
    // instead of the tag left by an earlier one.
    std::string examine(int n) {
        game->setTalkTag("");
        game->stageEvent(n);
        return game->getTalkTag();
    }
    // Items 1 to 4 are dropped before the listed ones are given, so an empty list means empty
    // hands, the glass included. Only items really held are passed to useItem.
    void holdOnly(const std::vector<int>& items) {
        for (int i = 1; i <= 4; ++i)
            if (game->getHaveItem(i)) game->useItem(i, true);
        for (int i : items) game->getItem(i, true);
    }
};

}  // namespace

TEST(Mebuki, TalksFollowTheStepsAndTheClientsReportWaitsForTheParts) {
    // One talk after another: the step and the parts held before each, and the state said.
    struct Talk {
        // The step is set before every talk, so one case can move through several steps on the
        // same field and keep the state reached so far.
        int step;
        std::vector<int> parts;
        int state;
    };
    struct Case {
        const char* what;
        int cast;
        std::vector<Talk> talks;
    };
    // The state depends on the path as well as the step. With all three parts in hand at step 2
    // the client goes 1, 3, 5, passing over 2 and 4; at step 3 without them he goes 1, 2, 3, 4 and
    // stays there. The boy likewise passes over 3 when first met at step 3, since his wait belongs
    // to step 2.
    const Case cases[] = {
        {"the client: his plea, the repeat until the boy has spoken, the glass, then the wait for the parts",
         1,
         {{1, {}, 1},
          {1, {}, 2},
          {1, {}, 2},
          {2, {}, 3},
          {3, {}, 4},
          {3, {1, 2}, 4},
          {3, {1, 2, 3}, 5},
          {3, {1, 2, 3}, 5}}},
        {"three parts held before his report still need the report talk first",
         1,
         {{2, {1, 2, 3}, 1}, {2, {1, 2, 3}, 3}, {2, {1, 2, 3}, 5}}},
        {"the sea glass is not a part", 1, {{3, {}, 1}, {3, {}, 2}, {3, {}, 3}, {3, {}, 4}, {3, {1, 2, 4}, 4}}},
        {"the naughty boy: his grudge until step 1, the gear talk, the wait, the trade, the repeat",
         4,
         {{0, {}, 1}, {0, {}, 1}, {1, {}, 2}, {2, {}, 3}, {2, {}, 3}, {3, {}, 4}, {3, {}, 5}, {3, {}, 5}}},
        {"met first at step 3 he starts with his grudge", 4, {{3, {}, 1}, {3, {}, 2}, {3, {}, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        std::vector<int> said, expected;
        // Step and parts are put in place before changeTalk, whose result depends on both. The
        // whole sequence is compared at the end, so a failure shows every state of the case
        // together.
        for (const Talk& t : c.talks) {
            f.game->changemissionStep(t.step);
            f.holdOnly(t.parts);
            said.push_back(f.game->changeTalk(c.cast));
            expected.push_back(t.state);
        }
        EXPECT_EQ(said, expected);
    }
    Field f;
    for (int k : {2, 3}) EXPECT_EQ(f.game->changeTalk(k), 0) << "cast " << k << " is never talked to";
    EXPECT_EQ(f.game->getCastMC(1)->currentFrameLabel(), "STOP_LEFT");
}

TEST(Mebuki, ThePartsBlockWithoutAButtonUntilStepOneThenArePickedUpOnce) {
    Field f;
    // Both pointers are kept from the start, so the same figures can be asked later whether they
    // have been hidden.
    const auto motor = f.game->getMoterMC(), tyre = f.game->getTireMC();
    ASSERT_TRUE(motor && tyre) << "both parts stand at their balloons' cells";
    // For checkIventStat a value above 0 means no check button and 0 means the button is offered.
    // The events are also run directly, to show that they start no talk at this step even without
    // the button.
    for (int e : {G::EVENT_NO_MOTER, G::EVENT_NO_TIRE}) {
        EXPECT_GT(f.game->checkIventStat(e), 0) << "no check button before step 1: " << e;
        EXPECT_EQ(f.examine(e), "") << e;
    }
    // The return value of bumpUpInto is true both here and after the pick-up, so it does not tell
    // whether the way was blocked; lastStopped does.
    EXPECT_TRUE(f.bumpUpInto(G::TAG_MOTER));
    EXPECT_TRUE(f.lastStopped) << "the motor stands in the way";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    // Step 1 is the only change made before the same bump is repeated, so the check event that now
    // appears is due to the step.
    f.game->changemissionStep(1);
    for (int e : {G::EVENT_NO_MOTER, G::EVENT_NO_TIRE}) EXPECT_EQ(f.game->checkIventStat(e), 0) << e;
    EXPECT_TRUE(f.bumpUpInto(G::TAG_MOTER));
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK);
    EXPECT_EQ(f.examine(G::EVENT_NO_MOTER), "talk_get_1");
    EXPECT_TRUE(f.game->getHaveItem(G::ITEM_NO_MOTER));
    EXPECT_EQ(f.game->getItemGetFlg(), G::ITEM_NO_MOTER);
    // Each part is hidden and unblocked on its own: taking the motor leaves the tyre visible and
    // its cells solid.
    EXPECT_FALSE(motor->getIsVisibleCheck());
    EXPECT_TRUE(tyre->getIsVisibleCheck());
    EXPECT_EQ(f.game->checkAdvance(G::TAG_MOTER), 0);
    EXPECT_EQ(f.game->checkAdvance(G::TAG_TIRE), 1);
    EXPECT_TRUE(f.bumpUpInto(G::TAG_MOTER));
    EXPECT_FALSE(f.lastStopped) << "the motor's cells are free once it is picked up";
    EXPECT_EQ(f.examine(G::EVENT_NO_MOTER), "") << "picked up once";

    EXPECT_EQ(f.examine(G::EVENT_NO_TIRE), "talk_get_2");
    EXPECT_FALSE(tyre->getIsVisibleCheck());
    EXPECT_EQ(f.game->checkAdvance(G::TAG_TIRE), 0);
}

TEST(Mebuki, TheThreePartsAreNewsOnceWhicheverTalkEndsWithThem) {
    struct Case {
        const char* what;
        std::vector<int> before;  // held when the talk ends without the news
        int last;                 // the part whose talk brings the news
    };
    const Case cases[] = {
        {"the gear traded last, in the boy's talk", {1, 2}, G::ITEM_NO_GEAR},
        {"the motor picked up last, in its get talk", {2, 3}, G::ITEM_NO_MOTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        f.game->changemissionStep(3);
        // With the glass and two parts three items are in hand, so a rule that merely counted
        // items would raise the flag too early and fail the next check.
        f.game->getItem(G::ITEM_NO_GLASS, true);
        for (int i : c.before) f.game->getItem(i, true);
        f.game->kaiwaEnd();
        EXPECT_EQ(f.game->transport(), 0) << "two parts and the glass are not enough";
        // The gear comes in exchange for the glass through updateItem, the motor through a plain
        // getItem. Both routes must lead to the same news at the next kaiwaEnd.
        if (c.last == G::ITEM_NO_GEAR)
            f.game->updateItem(G::ITEM_NO_GEAR, G::ITEM_NO_GLASS, true);
        else
            f.game->getItem(c.last, true);
        f.game->kaiwaEnd();
        EXPECT_EQ(f.game->transport(), 1);
        // The flag is lowered by hand so that a second raising would be visible at the end of the
        // case.
        f.game->setTransportDentatuFlg(0);
        // A part given up sends the client back to his waiting talk; no second news follows.
        for (int i = 0; i < 4; ++i) f.game->changeTalk(1);
        // Four talks are enough to reach state 5, where he stays. The check is an ASSERT because
        // the return to 4 means something only from there.
        ASSERT_EQ(f.game->getTalkStat(1), 5);
        f.game->useItem(G::ITEM_NO_TIRE, true);
        EXPECT_EQ(f.game->changeTalk(1), 4);
        f.game->kaiwaEnd();
        f.game->getItem(G::ITEM_NO_TIRE, true);
        f.game->kaiwaEnd();
        EXPECT_EQ(f.game->transport(), 0) << "raised only once";
        EXPECT_EQ(f.game->changeTalk(1), 5);
    }
}

TEST(Mebuki, TheClearPutsTheThreeInTheSquareAndLeavesTheGroundAsItWas) {
    Field f;
    f.game->changemissionStep(1);
    // The motor is picked up and the tyre left lying, so the clear is tested with one part gone
    // and one still on the ground.
    f.examine(G::EVENT_NO_MOTER);
    // The field figures are remembered here because the clear gives slots 1 to 3 new ones;
    // afterwards the old clips can be reached only through these pointers.
    const auto client = f.game->getCastMC(1), rich = f.game->getCastMC(2), shop = f.game->getCastMC(3);
    ASSERT_TRUE(client && rich && shop);
    for (const char* tag : {"100601", "100604"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const char* tag : {"100601", "100604"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(client)->getIsVisibleCheck()) << "the client leaves the park";
    // The old clips of casts 2 and 3 remain visible although their slots now point to other
    // figures, so the slot and the field clip must be checked separately.
    for (auto& [k, field] : {std::pair{2, rich}, std::pair{3, shop}})
        EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(field)->getIsVisibleCheck()) << "cast " << k << " stays";
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? client : k == 2 ? rich : shop) << k;
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // The tyre never picked up still blocks, and neither part answers any more.
    EXPECT_EQ(f.game->checkAdvance(G::TAG_TIRE), 1);
    // The step is still 1, at which the tyre could be picked up before, so it is the clear that
    // silences the event.
    EXPECT_EQ(f.examine(G::EVENT_NO_TIRE), "");
    EXPECT_FALSE(f.game->getHaveItem(G::ITEM_NO_TIRE));

    // Removal must also let go of the motor and leave the game without children, or clips would
    // outlive the field.
    f.game->_remove();
    EXPECT_FALSE(f.game->getMoterMC());
    EXPECT_EQ(f.game->numChildren(), 0);
}

TEST(Mebuki, TheDialogueHoldsEveryTalkTheScriptAsksFor) {
    Field f;
    const int n = stageNumberOf("MEBUKI");
    Tables& t = *f.tables;
    for (const char* talk : {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_1_4", "talk_1_5", "talk_4_1",
                             "talk_4_2", "talk_4_3", "talk_4_4", "talk_4_5", "talk_get_1", "talk_get_2", "talk_fill",
                             "talk_sure", "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(n, talk).empty()) << talk;
    // The other tests set steps and items themselves, so a command missing from the dialogue would
    // escape them; these pairs cover that link. talk_1_3 is listed twice because it must both give
    // item 4 and move to step 3. The search is for a substring, so further commands beside the
    // wanted one do no harm.
    const std::pair<const char*, const char*> carries[] = {
        {"talk_1_1", "missionStep1"}, {"talk_4_2", "missionStep2"},     {"talk_1_3", "kaiwa_get_item4"},
        {"talk_1_3", "missionStep3"}, {"talk_4_4", "kaiwa_upd_item34"}, {"talk_1_5", "clear"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(t, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    EXPECT_EQ(t.getStageSection2Trigger(n), 1);
    EXPECT_EQ(t.getStageWarpTag2(n), "CHILD");
}
