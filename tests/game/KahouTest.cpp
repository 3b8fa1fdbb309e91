// The thirty-fourth episode's field on the real baked town: each figure of the client and
// the small boy talkable at its own step only, the loquat tree's stake-out, the balloons the
// steps take away, the marker, and the two clear effects.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_KAHOU.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

// Opens the script's checks to the tests, which drive the episode almost entirely by its step. The
// step decides which figure stands on the map and stops the player, and whether the loquat tree
// can be examined. clearEffectProcess is used twice in this episode: first for the forced warp to
// the tree, then for the real clear, and warpStep counts the two runs. Because figures once
// brought out stay out, most tests walk the steps upwards.
class Kahou : public GAME_KAHOU {
public:
    using GAME_KAHOU::changeTalk;
    using GAME_KAHOU::checkAdvance;
    using GAME_KAHOU::checkIventStat;
    using GAME_KAHOU::GAME_KAHOU;
    using GAME_KAHOU::stageEvent;
};

using G = GAME_KAHOU;

struct Field : EpisodeField<Kahou> {
    Field() : EpisodeField<Kahou>(stageNumberOf("KAHOU")) {}
    // Empties the talk tag first, so that the result can only come from this one examination. An
    // empty answer means that the tree did nothing.
    std::string examine() {
        game->setTalkTag("");
        game->stageEvent(G::EVENT_NO_BIWA);
        return game->getTalkTag();
    }
};

// A null clip, or one that is not a MapBase, counts as not on the map, so callers need no check of
// their own.
bool onMap(const rt::ClipPtr& c) {
    auto piece = std::dynamic_pointer_cast<MapBase>(c);
    return piece && piece->getIsVisibleCheck();
}

// Accepts both forms of absence: no balloon object at all, or one that has been removed but is
// still held.
bool balloonGone(Field& f, int k) {
    const auto b = f.game->getTalkBalloon(k);
    return !b || b->isRemoved();
}

}  // namespace

// The solid cells follow the step alone, so a single field can serve all rows.
TEST(Kahou, EachFigureStopsThePlayerAtItsOwnStepOnly) {
    struct Case {
        const char* tag;
        // Indexed directly by the step. For 101401 the values 1, 0, 0, 0, 0 mean that it blocks at
        // step 0 and is walked through from step 1 on.
        std::array<int, 5> solid;  // at steps 0..4
    };
    const Case cases[] = {
        {"101401", {1, 0, 0, 0, 0}}, {"101404", {0, 0, 1, 0, 0}}, {"101405", {0, 0, 0, 1, 0}},
        {"101402", {0, 0, 0, 0, 1}}, {"101303", {0, 1, 1, 1, 1}}, {"101403", {0, 0, 0, 0, 0}},
    };
    Field f;
    for (int step = 0; step <= 4; ++step) {
        // The step is set once and all six tags are then asked, so a tag that answers for the
        // wrong step shows up in its own row.
        f.game->changemissionStep(step);
        for (const Case& c : cases) EXPECT_EQ(f.game->checkAdvance(c.tag), c.solid[step]) << c.tag << " at " << step;
    }
    // Every figure has its one talk.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.game->changeTalk(k), 1) << k;
    EXPECT_EQ(f.game->changeTalk(1), 1) << "and keeps it";
    // The client's first figure stays where it stood, walked through from step 1.
    EXPECT_TRUE(onMap(f.game->getCastMC(G::CHAR_NO_IRAININ_BIWA)));
    // Confirms the same by a real move: the player gets to the tag and is not stopped, although
    // the figure is still drawn there.
    ASSERT_TRUE(f.bumpUpInto("101401"));
    EXPECT_FALSE(f.lastStopped);
}

TEST(Kahou, TheStepsBringOutTheLookoutAndThePlacesWithoutBalloons) {
    Field f;
    // Entry k - 1 belongs to cast k, as cast numbers start at 1. Only the first figure is on the
    // map at the start.
    const std::vector<bool> hiddenAtStart{false, true, true, true, true, true};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(onMap(f.game->getCastMC(k)), !hiddenAtStart[k - 1]) << k;
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_IRAININ_BIWA)->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_BOY_JINJA)->currentFrameLabel(), "STOP_RIGHT");
    // Read before step 1, since that change moves the marker.
    const int startX = f.game->getCharCellX();
    f.game->changemissionStep(1);
    EXPECT_TRUE(onMap(f.game->getCastMC(G::CHAR_NO_IRAININ_YAKUBA)));
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_BIWA), 0);
    EXPECT_NE(f.game->getCharCellX(), startX) << "the marker moves where the day will end";
    // The marker moves just once, so its new place is kept here and compared again after step 4.
    const int markerX = f.game->getCharCellX(), markerY = f.game->getCharCellY();
    struct Out {
        int step, cast;
    };
    // Each row names the step that brings a figure out. It is looked at both before and after the
    // change, so a figure that appeared a step too early would fail.
    for (const Out& o : {Out{2, G::CHAR_NO_BOY_SAKURA}, Out{3, G::CHAR_NO_BOY_SCHOOL}, Out{4, G::CHAR_NO_BOY_JINJA}}) {
        EXPECT_FALSE(onMap(f.game->getCastMC(o.cast))) << o.cast << " before step " << o.step;
        f.game->changemissionStep(o.step);
        EXPECT_TRUE(onMap(f.game->getCastMC(o.cast))) << o.cast;
        EXPECT_TRUE(balloonGone(f, o.cast)) << o.cast;
    }
    EXPECT_EQ(f.game->getCharCellX(), markerX);
    EXPECT_EQ(f.game->getCharCellY(), markerY);
    EXPECT_FALSE(onMap(f.game->getCastMC(G::CHAR_NO_BOY_BIWA))) << "the boy at the tree waits for the stake-out";
}

// The tree is open ground at step 0, blocks at step 1 until it is examined, and is open again
// afterwards.
TEST(Kahou, TheLoquatTreeIsTheStakeOutOnceAtStepOne) {
    Field f;
    // Here the 0 means that the tree is not yet in play; the same 0 at the end of the test means
    // that it is done.
    EXPECT_EQ(f.game->checkAdvance("991401"), 0) << "off: walked over";
    EXPECT_EQ(f.examine(), "");
    f.game->changemissionStep(1);
    EXPECT_EQ(f.game->checkAdvance("991401"), 1);
    EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_BIWA), 0);
    // At another step the alert stays on and nothing plays.
    f.game->changemissionStep(2);
    EXPECT_EQ(f.examine(), "");
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_BIWA), 0);
    // Going back a step works because the failed try at step 2 left the stat at 0.
    f.game->changemissionStep(1);
    ASSERT_TRUE(f.bumpUpInto("991401"));
    EXPECT_TRUE(f.lastStopped);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK);
    // examine calls the event directly after the bump has shown that the check is offered. The
    // talk it names is the one that carries the forced warp.
    EXPECT_EQ(f.examine(), "talk_2");
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_BIWA), 1);
    EXPECT_EQ(f.game->checkAdvance("991401"), 0) << "open once examined";
}

// Runs clearEffectProcess twice on one field, with the clear flag down and then up, because the
// two runs must do different things.
TEST(Kahou, TheForcedWarpBringsTheBoyToTheTreeAndTheClearSwapsInTheFigures) {
    Field f;
    EXPECT_EQ(f.game->warpStepMax, 2);
    f.game->changemissionStep(1);
    const auto first = f.game->getCastMC(1), shrineBoy = f.game->getCastMC(2);
    // EVENT_CHECK and no setClear: this is the situation after examining the tree, and the process
    // must treat it as the forced warp.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_CHECK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->warpStep, 1);
    EXPECT_TRUE(onMap(f.game->getCastMC(G::CHAR_NO_BOY_BIWA)));
    EXPECT_TRUE(balloonGone(f, G::CHAR_NO_BOY_BIWA));
    // This balloon is closed but still there, unlike that of the boy at the tree, which is gone.
    EXPECT_EQ(f.game->getTalkBalloon(G::CHAR_NO_IRAININ_YAKUBA)->currentFrameLabel(), "FUKIDASHI_CLOSE")
        << "the town holds its breath";
    EXPECT_EQ(f.game->getCastMC(1), first) << "no swap at the forced warp";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    f.game->changemissionStep(4);
    // With the clear flag set the second run brings in the closing figures, which the first run
    // left alone.
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->warpStep, 2);
    EXPECT_FALSE(onMap(f.game->getCastMC(G::CHAR_NO_IRAININ_YAKUBA)));
    // Indexes 1 and 2 now give new, visible figures, while the two field figures kept above remain
    // on the map beside them.
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? first : shrineBoy) << k;
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
    }
    EXPECT_TRUE(onMap(shrineBoy)) << "no field figure is removed";
    EXPECT_TRUE(onMap(first));
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.game->checkAdvance("101402"), 1) << "the step alone decides, even after the clear";
}

TEST(Kahou, TheDialogueHidesWarpsAndFollowsInTheRightTalks) {
    Field f;
    const int stage = stageNumberOf("KAHOU");
    // Several commands may have to stand in one talk: talk_4_1 needs charExit4 for the boy to
    // leave and missionStep3 to bring out the next figure.
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"talk_1_1", {"missionStep1"}},
        {"talk_2", {"warpBIWA_KAHOU"}},
        {"talk_3_1", {"missionStep2"}},
        {"talk_4_1", {"charExit4", "missionStep3"}},
        {"talk_5_1", {"charExit5", "missionStep4"}},
        {"talk_2_1", {"clear"}},
    };
    for (const auto& [talk, commands] : rows) {
        // All directions of the talk are joined into one string, so the search proves that a
        // command is there but not in which order it comes.
        const std::string all = directionsOf(*f.tables, stage, talk);
        for (const char* c : commands) EXPECT_NE(all.find(c), std::string::npos) << talk << " carries " << c;
    }
    // This talk must leave the step alone, since a change would move the figures and the solid
    // cells with it.
    EXPECT_EQ(directionsOf(*f.tables, stage, "talk_6_1").find("missionStep"), std::string::npos);
}
