// The second episode's field on the real baked town: the sketch spots and the bench cells,
// the painter's moods by the sketches held, the way back once all three are drawn, the
// clear, and what its dialogue must hold for the script.
#include <gtest/gtest.h>

#include <set>

#include "game/EpisodeField.h"
#include "game/GAME_IPPONZAKURA.h"

namespace {

// Opens the protected side of the script to the tests, which play the episode in pieces:
// changemissionStep(1) stands for receiving the sketchbook, draw for the talk at a sketch spot,
// and bumpUpInto for walking into a map tag. A bump may set the event ready flag, changeCheckEvent
// then turns it into a talk tag, and the stage event's stat goes from 0 to 1 once it has played.
// Sketches held, step and clear flag together decide what the painter says and which cells block.
class Ipponzakura : public GAME_IPPONZAKURA {
public:
    using GAME_IPPONZAKURA::changeTalk;
    using GAME_IPPONZAKURA::checkAdvance;
    using GAME_IPPONZAKURA::GAME_IPPONZAKURA;
    using GAME_IPPONZAKURA::stageEvent;
};

using Field = EpisodeField<Ipponzakura>;
// A fixed number, unlike a lookup by tag. The dialogue test asserts that stage 2 carries the tag
// IPPONZAKURA, so a shift in the stage table shows up there.
constexpr int kStage = 2;
using G = GAME_IPPONZAKURA;

// Draws sketch n the way its talk does: it takes the place of one blank sketchbook.
void draw(Field& f, int n) { f.game->updateItem(n, G::ITEM_NO_PICTURE_BLANK, true); }

}  // namespace

// The state is worked out anew from the sketches in hand at each talk, yet it also depends on the
// talks before: state 1 comes first whatever is held, and state 3, once reached, is the lowest she
// falls back to.
TEST(Ipponzakura, ThePaintersTalkFollowsTheSketchesHeldAtTheMomentOfTheTalk) {
    struct Case {
        const char* what;
        // One set for each talk, in order, so held and states need the same length.
        std::vector<std::set<int>> held;  // sketches held before each talk
        std::vector<int> states;
    };
    // In the last row the hands are none, all, 1 and 3, all. That gives 1, then 4 without passing
    // 2 or 3, then 3 because sketch 2 is missing, then 4 again.
    const Case cases[] = {
        {"first talk is always the first", {{1, 2, 3}}, {1}},
        {"no sketch repeats the second", {{}, {}, {}, {}}, {1, 2, 2, 2}},
        {"one sketch, then more", {{}, {1}, {1}, {1, 2}, {1, 2, 3}}, {1, 3, 3, 3, 4}},
        {"all three skip straight to the last", {{}, {1, 2, 3}}, {1, 4}},
        {"past state 3 no sketch in hand still gives 3", {{}, {2}, {}}, {1, 3, 3}},
        {"state 4 falls back to 3 without all three", {{}, {1, 2, 3}, {1, 3}, {1, 2, 3}}, {1, 4, 3, 4}},
    };
    for (const Case& c : cases) {
        Field f(kStage);
        std::vector<int> got;
        for (const auto& held : c.held) {
            // Makes the hand equal to the set before each talk: a sketch in the set is drawn, and
            // one outside it is used up. This is how a row can also take sketches away, as from
            // {2} to {}.
            for (int n = 1; n <= 3; ++n) held.count(n) ? draw(f, n) : f.game->useItem(n, true);
            got.push_back(f.game->changeTalk(G::CHAR_NO_IRAININ));
        }
        EXPECT_EQ(got, c.states) << c.what;
    }
    // A result of 0 means that there is no talk to start.
    Field f(kStage);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_ROJIN), 0) << "the old man is never a talk target";
}

// Blocking and offering are separate here. A spot stops the player at every stage of this test,
// while the check is offered just between step 1 and the moment its talk is taken.
TEST(Ipponzakura, SketchSpotsWakeWithTheSketchbookAndEachIsDrawnOnce) {
    Field f(kStage);
    const char* spotTags[] = {"990201", "990202", "990203"};
    const char* talks[] = {"talk_3", "talk_4", "talk_5"};
    for (const char* tag : spotTags) {
        ASSERT_TRUE(f.bumpUpInto(tag)) << tag;
        EXPECT_TRUE(f.lastStopped) << tag << " blocks";
        EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE) << tag << " offers nothing before step 1";
    }
    // Read before the step change, so that the 1 seen afterwards must come from the change to step
    // 1.
    EXPECT_EQ(f.game->getTutorialFlg(), 0);
    f.game->changemissionStep(1);
    EXPECT_EQ(f.game->getTutorialFlg(), 1) << "the lesson on items opens with the sketchbook";
    for (int i = 0; i < 3; ++i) {
        // Stage events for the spots are numbered from 1, while the two arrays start at 0.
        const int n = i + 1;
        // Stat 0 means that the event is still open, and 1 that it is done. The spot offers its
        // check only while this is 0.
        EXPECT_EQ(f.game->getStageEventStat(n), 0);
        ASSERT_TRUE(f.bumpUpInto(spotTags[i]));
        EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK) << spotTags[i];
        // Takes up the offered check: it sets the talk tag and closes the event in one go, before
        // the talk itself has run.
        f.game->changeCheckEvent();
        EXPECT_EQ(f.game->getTalkTag(), talks[i]);
        EXPECT_EQ(f.game->getStageEventStat(n), 1) << "its alert goes off with its talk";
        f.game->setTalkTag("");
        ASSERT_TRUE(f.bumpUpInto(spotTags[i]));
        EXPECT_TRUE(f.lastStopped);
        EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE) << spotTags[i] << " is drawn once";
    }

    // Once stage 2 has been cleared, the lesson is not asked for again.
    Field again(kStage, true);
    // The second constructor argument gives a field where the stage was cleared before, so the
    // same step change leaves the flag at 0.
    again.game->changemissionStep(1);
    EXPECT_EQ(again.game->getTutorialFlg(), 0);
    Field late(kStage);
    // Goes from the start to step 2 without passing step 1.
    late.game->changemissionStep(2);
    EXPECT_EQ(late.game->getTutorialFlg(), 0) << "only the change to step 1 asks";
}

// A bench cell blocks under four conditions together: the sketchbook has been received, its own
// view is undrawn, its event has not played, and the stage is not cleared. The test lifts them one
// at a time.
TEST(Ipponzakura, EachBenchCellStopsThePlayerOnceWhileItsViewIsUndrawn) {
    struct Case {
        const char* tag;
        // The event number, the sketch that frees the cell, and the sketch that must make no
        // difference to it.
        int event, sketch, otherSketch;
    };
    for (const Case c :
         {Case{"990205", G::EVENT_NO_BENCH_TALK_2, 2, 3}, Case{"990206", G::EVENT_NO_BENCH_TALK_3, 3, 2}}) {
        SCOPED_TRACE(c.tag);
        Field f(kStage);
        ASSERT_TRUE(f.bumpUpInto(c.tag));
        EXPECT_FALSE(f.lastStopped) << "free before the sketchbook";
        f.game->changemissionStep(1);
        // Cell 990205 belongs to sketch 2, so holding sketch 3 must leave it blocking, and the
        // other way round for 990206.
        draw(f, c.otherSketch);  // the other view does not matter
        ASSERT_TRUE(f.bumpUpInto(c.tag));
        EXPECT_TRUE(f.lastStopped);
        EXPECT_EQ(f.game->getAutEventFlg(), 1);
        EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK);
        f.game->changeCheckEvent();
        EXPECT_EQ(f.game->getTalkTag(), "talk_2");
        // The event was used up by changeCheckEvent above, so the same cell now lets the player
        // pass at the same step and with the same sketches.
        ASSERT_TRUE(f.bumpUpInto(c.tag));
        EXPECT_FALSE(f.lastStopped) << "played once";

        // Needs a new field, because on the first one the cell is already open after its event and
        // would tell nothing about the sketch.
        Field drawn(kStage);
        drawn.game->changemissionStep(1);
        draw(drawn, c.sketch);
        EXPECT_EQ(drawn.game->checkAdvance(c.tag), 0) << "free once its view is drawn";
        Field cleared(kStage);
        cleared.game->changemissionStep(1);
        cleared.game->setClear();
        EXPECT_EQ(cleared.game->checkAdvance(c.tag), 0) << "free after the clear";
        // Calls the event directly, since the open cell no longer leads to it. The empty talk tag
        // shows that the event itself also refuses after the clear.
        cleared.game->stageEvent(c.event);
        EXPECT_EQ(cleared.game->getTalkTag(), "");
    }
}

// The sketches come in the order 1, 3, 2, so the offer has to depend on holding all three and not
// on sketch 3 being the latest.
TEST(Ipponzakura, TheWayBackIsOfferedOnceAtTheEndOfTheTalkOfTheThirdSketch) {
    Field f(kStage);
    f.game->changemissionStep(1);
    draw(f, 1);
    draw(f, 3);
    // The end of a talk with two sketches in hand must offer nothing.
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getTransportDentatuFlg(), 0);
    draw(f, 2);
    EXPECT_EQ(f.game->getTransportDentatuFlg(), 0) << "never in the middle of the talk";
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getTransportDentatuFlg(), 1);
    // Lowered by hand, as if the offer had been dealt with. The next kaiwaEnd still finds all
    // three sketches held, so a flag that stays 0 shows that the offer is remembered.
    f.game->setTransportDentatuFlg(0);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getTransportDentatuFlg(), 0) << "once";
}

TEST(Ipponzakura, TheClearSwapsThePainterAndLeavesTheOldManOnTheMap) {
    Field f(kStage);
    f.game->setIni(50, 30);  // on the hill, so that both stand within the drawn window
    // Both pointers are kept, because after the clear the same indexes give the closing figures
    // while the old clips must still be examined.
    const auto painter = f.game->getCastMC(1), oldMan = f.game->getCastMC(2);
    ASSERT_TRUE(oldMan->visible());
    EXPECT_EQ(painter->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->checkAdvance("100201"), 1);
    f.game->changemissionStep(1);
    f.game->setClear();
    // Raised beforehand so that the EVENT_NONE read at the end proves that clearEffectProcess
    // lowers it.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->checkAdvance("100201"), 0);
    EXPECT_FALSE(painter->visible());
    EXPECT_NE(f.game->getCastMC(1), painter);
    EXPECT_TRUE(f.game->getCastMC(1)->visible());
    // Index 2 now gives a second figure of the old man, hidden and with alpha 0, while his field
    // figure remains visible. The two exist side by side.
    const auto figure2 = f.game->getCastMC(2);
    EXPECT_NE(figure2, oldMan);
    EXPECT_FALSE(figure2->visible());
    EXPECT_EQ(figure2->alpha(), 0) << "ready to be faded in";
    EXPECT_TRUE(oldMan->visible()) << "his field figure stays";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.game->getCharCellX(), 46);
    EXPECT_EQ(f.game->getCharCellY(), 34);

    // After the clear an undrawn spot neither starts its talk nor counts as done, so its stat
    // remains 0.
    f.game->stageEvent(G::EVENT_NO_SKECH_KAWABE);
    EXPECT_EQ(f.game->getTalkTag(), "");
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_SKECH_KAWABE), 0) << "a spot left undrawn stays as it was";
    EXPECT_EQ(f.game->checkAdvance("400002"), 1) << "the section-2 place after the clear";
}

TEST(Ipponzakura, ItsDialogueHoldsWhatTheScriptAsksFor) {
    Field f(kStage);
    Tables& t = *f.tables;
    // Stops the test if the fixed number belongs to another stage, since each lookup below would
    // then read the wrong dialogue.
    ASSERT_EQ(t.getStageTag(kStage), "IPPONZAKURA");
    EXPECT_EQ(t.getStageSection2Trigger(kStage), 1);
    for (const char* tag :
         {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_1_4", "talk_2", "talk_3", "talk_4", "talk_5",
          "talk_fill", "talk_sure", "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(kStage, tag).empty()) << tag;
    // The first talk has to carry both commands: item 4 is the blank sketchbook that the sketches
    // replace, and step 1 wakes the spots.
    const std::string first = directionsOf(t, kStage, "talk_1_1");
    EXPECT_NE(first.find("kaiwa_get_item4"), std::string::npos);
    EXPECT_NE(first.find("missionStep1"), std::string::npos);
    // Each sketch replaces one blank sketchbook.
    EXPECT_NE(directionsOf(t, kStage, "talk_3").find("kaiwa_upd_item14"), std::string::npos);
    // The two digits are the item gained and the item given up: 24 puts sketch 2 in the place of
    // item 4.
    EXPECT_NE(directionsOf(t, kStage, "talk_4").find("kaiwa_upd_item24"), std::string::npos);
    EXPECT_NE(directionsOf(t, kStage, "talk_5").find("kaiwa_upd_item34"), std::string::npos);
    EXPECT_NE(directionsOf(t, kStage, "talk_1_4").find("clear"), std::string::npos);
    // These talks can come before all sketches are held, so none of them may end the episode. The
    // clear belongs to talk_1_4, the painter's talk for all three.
    for (const char* tag : {"talk_1_2", "talk_1_3", "talk_2", "talk_fill"})
        EXPECT_EQ(directionsOf(t, kStage, tag).find("clear"), std::string::npos) << tag;
}
