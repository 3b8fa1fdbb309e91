// The twentieth episode's field on the real baked town: the talks that follow the step and
// the pink shoes, the serious girl's talk that raises the step and opens the slip's alert at
// its end, the slip found once, and the clear.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_AUDITION.h"
#include "mc/game/MapBase.h"

namespace {

// Makes the game's talk, walking and event methods public so that the tests can call them
// directly.
class Audition : public GAME_AUDITION {
public:
    using GAME_AUDITION::changeTalk;
    using GAME_AUDITION::checkAdvance;
    using GAME_AUDITION::checkIventStat;
    using GAME_AUDITION::GAME_AUDITION;
    using GAME_AUDITION::stageEvent;
};

using G = GAME_AUDITION;

struct Field : EpisodeField<Audition> {
    Field() : EpisodeField<Audition>(stageNumberOf("AUDITION")) {}
    // Plays the slip's event and returns the talk it started. The tag is emptied first, so an
    // empty result means that the event played nothing and not that an older talk was left
    // standing.
    std::string examine() {
        game->setTalkTag("");
        game->stageEvent(G::EVENT_NO_TICKET);
        return game->getTalkTag();
    }
};

}  // namespace

TEST(Audition, TalksFollowTheStepAndThePinkShoes) {
    struct Talk {
        int step;
        bool shoes;
        int state;
    };
    struct Case {
        const char* what;
        int cast;
        std::vector<Talk> talks;
    };
    // Each row is one run of talks on the same field, as step, shoes held and the expected state.
    // States depend on the talks before them: the policeman repeats 1 at step 0, gives 2 at his
    // first talk in step 1, and 3 after that. For the client the shoes outweigh the step: holding
    // them gives 3 at step 0 and at step 1.
    const Case cases[] = {
        {"the client: first talk, then her third while the shoes are held",
         1,
         {{0, false, 1}, {0, true, 3}, {0, true, 3}, {1, false, 2}, {1, true, 3}, {2, false, 2}}},
        {"the friend has one talk", 2, {{0, false, 1}, {3, true, 1}}},
        {"the policeman keeps his errand for step 1", 3, {{0, false, 1}, {0, false, 1}, {1, false, 2}, {1, false, 3}}},
        {"the serious girl keeps hers for step 2", 4, {{1, false, 1}, {1, false, 1}, {2, false, 2}, {3, false, 3}}},
        {"the flashy girl is never talked to", 5, {{0, false, 0}, {2, false, 0}}},
    };
    for (const Case& c : cases) {
        // A new field for each row, because the game remembers which talks have been given.
        Field f;
        std::vector<int> got, want;
        for (const Talk& t : c.talks) {
            f.game->changemissionStep(t.step);
            // Sets the shoes anew before every talk, so a row may repeat a state: the client's row
            // takes them twice running.
            t.shoes ? f.game->getItem(G::ITEM_NO_PINK_SHOOSE, true) : f.game->useItem(G::ITEM_NO_PINK_SHOOSE, true);
            got.push_back(f.game->changeTalk(c.cast));
            want.push_back(t.state);
        }
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(Audition, TheSeriousGirlsNewsOpensTheSlipWhenHerTalkEndsAndItIsFoundOnce) {
    Field f;
    f.game->changemissionStep(2);
    // Zero from checkIventStat() means that the event can be examined; a positive value means that
    // it cannot. Reaching step 2 is not enough to open it.
    EXPECT_GT(f.game->checkIventStat(G::EVENT_NO_TICKET), 0) << "no check event before her news";
    EXPECT_EQ(f.examine(), "");
    // This talk raises the step from 2 to 3 and sets the start flag, on which all the later checks
    // rest, so a wrong state ends the test here.
    ASSERT_EQ(f.game->changeTalk(G::CHAR_NO_MAJIME_GIRL), 2);
    EXPECT_EQ(f.game->getMissionStep(), 3);
    EXPECT_EQ(f.game->getEventStartFlg(), 1);
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_TICKET), 1) << "the alert waits for the talk's end";
    // Ending the talk uses up the start flag and opens the alert: the flag goes from 1 to 0 and
    // the event's state from 1 to 0.
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getEventStartFlg(), 0);
    EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_TICKET), 0);
    // A step moved away from 3 leaves the alert open but plays nothing.
    f.game->changemissionStep(2);
    EXPECT_EQ(f.examine(), "");
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_TICKET), 0);
    f.game->changemissionStep(3);
    EXPECT_EQ(f.examine(), "talk_1");
    // Finding the slip closes the event again, which is why the next examination returns an empty
    // tag even though the step is still 3.
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_TICKET), 1);
    EXPECT_EQ(f.examine(), "") << "found once";
    // Her later talks never reopen it.
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_MAJIME_GIRL), 3);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_TICKET), 1);
}

TEST(Audition, WhoStandsInTheWayBeforeAndAfterTheClear) {
    Field f;
    // Each tag carries the answer of checkAdvance() before and after the clear, where 1 blocks the
    // way and 0 lets the player through. The clear frees the first two tags, leaves the next two
    // blocked and does not touch the last, which was free from the start.
    const std::pair<const char*, std::array<int, 2>> cases[] = {
        {"102101", {1, 0}}, {"102102", {1, 0}}, {"102103", {1, 1}}, {"102104", {1, 1}}, {"102105", {0, 0}}};
    for (const auto& [tag, solid] : cases) EXPECT_EQ(f.game->checkAdvance(tag), solid[0]) << tag;
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_FRIEND)->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_OMAWARISAN)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_HADE_GIRL)->currentFrameLabel(), "STOP_RIGHT");
    ASSERT_TRUE(f.bumpUpInto("102105"));
    EXPECT_FALSE(f.lastStopped) << "the flashy girl's cells are walked over";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    // The figures are held from before the clear, because the clear puts new objects in their
    // places and the old ones must be shown to be hidden.
    const auto client = f.game->getCastMC(1), friendFig = f.game->getCastMC(2);
    f.game->changemissionStep(3);
    f.game->setClear();
    // The flag was EVENT_NONE already, so it is set to a talk here; otherwise the later check
    // could not tell that clearEffectProcess() resets it.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const auto& [tag, solid] : cases) EXPECT_EQ(f.game->checkAdvance(tag), solid[1]) << tag << " after";
    EXPECT_NE(f.game->getCastMC(1), client);
    EXPECT_NE(f.game->getCastMC(2), friendFig);
    EXPECT_TRUE(f.game->getCastMC(1)->visible());
    EXPECT_TRUE(f.game->getCastMC(2)->visible());
    EXPECT_FALSE(client->visible());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.examine(), "") << "nothing once cleared";
}
