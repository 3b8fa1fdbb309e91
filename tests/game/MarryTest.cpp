// The twenty-fourth episode's field on the real baked town: the florist's choices, the
// first of which counts for nothing and whose buttons cross their item numbers, the man's
// answer by the bouquet and the colour last chosen, the florist selling again, and the
// clear.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_MARRY.h"
#include "mc/game/MapBase.h"

namespace {

// The using-declarations make changeTalk and checkAdvance public here, so a test can call them
// directly and read their return values. The inherited constructors let the shared episode fixture
// build this class in place of GAME_MARRY.
class Marry : public GAME_MARRY {
public:
    using GAME_MARRY::changeTalk;
    using GAME_MARRY::checkAdvance;
    using GAME_MARRY::GAME_MARRY;
};

struct Field : EpisodeField<Marry> {
    Field() : EpisodeField<Marry>(stageNumberOf("MARRY")) {}
    // Item number and word are read as one pair, so a choice that changed one without the other
    // fails the comparison.
    std::pair<std::string, std::string> choice() const { return {game->getConvertItemNo(), game->getConvertWord()}; }
};
using G = GAME_MARRY;
using Choice = std::pair<std::string, std::string>;

}  // namespace

TEST(Marry, TheFirstChoiceSetsNothingAndTheButtonsCrossTheirItems) {
    // Each first button gets a fresh field, because the count of choices lives in the game object
    // and only its first choice is ignored.
    for (int first : {1, 2}) {
        Field f;
        f.game->setSelect(first);
        EXPECT_EQ(f.choice(), Choice("", "")) << "the first choice, button " << first;
        EXPECT_EQ(f.game->getSelectCnt(), 1);
        f.game->setSelect(2);
        EXPECT_EQ(f.choice(), Choice("1", "赤い"));
        f.game->setSelect(1);
        EXPECT_EQ(f.choice(), Choice("2", "白い"));
        // An unknown button leaves the last choice standing rather than emptying it, so the white
        // pair from button 1 is still expected.
        f.game->setSelect(3);
        EXPECT_EQ(f.choice(), Choice("2", "白い")) << "no third button";
    }
    // Using either bouquet forgets the choice; the next one counts again.
    Field f;
    f.game->setSelect(1);
    f.game->setSelect(2);
    // The red bouquet is taken but the white one is used, and the choice was red: the use alone
    // clears the pair, whichever colour was chosen. The count of choices is not restarted by it,
    // so the single setSelect(2) below counts at once.
    f.game->getItem(G::ITEM_NO_RED_ROSE, true);
    f.game->useItem(G::ITEM_NO_WHITE_ROSE, true);
    EXPECT_EQ(f.choice(), Choice("", ""));
    f.game->setSelect(2);
    EXPECT_EQ(f.choice(), Choice("1", "赤い"));
}

TEST(Marry, TheManAnswersByTheStepTheBouquetAndTheLastChoice) {
    struct Case {
        const char* what;
        int step;
        int held;    // 0 none
        int button;  // the counted choice, 0 none
        // Expected results of consecutive changeTalk calls on one field; the length of the list
        // also sets how many calls are made.
        std::vector<int> states;
    };
    // At step 2 a bouquet in hand opens states 4 and 5, and the last choice picks between them:
    // button 1 gives 4, button 2 gives 5. Holding the red one after button 1 therefore still gives
    // 4, while button 2 with empty hands stays at 3.
    const Case cases[] = {
        {"before the woman", 0, 0, 0, {1, 1}},
        {"sent by the woman", 1, 0, 0, {2, 2}},
        {"no bouquet yet", 2, 0, 0, {3, 3, 3}},
        {"white chosen", 2, G::ITEM_NO_WHITE_ROSE, 1, {4, 4}},
        {"red chosen", 2, G::ITEM_NO_RED_ROSE, 2, {5, 5}},
        {"a red bouquet, white chosen last", 2, G::ITEM_NO_RED_ROSE, 1, {4}},
        {"red chosen, no bouquet in hand", 2, 0, 2, {3}},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        // This call uses up the ignored choice. Without it, the button of the case would itself be
        // the first and leave no colour recorded.
        f.game->setSelect(1);  // the florist's first question
        if (c.button) f.game->setSelect(c.button);
        if (c.held) f.game->getItem(c.held, true);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.states.size(); ++i) got.push_back(f.game->changeTalk(G::CHAR_NO_JINAN));
        EXPECT_EQ(got, c.states) << c.what;
    }
    // After step 2 he counts on from where he stood.
    Field f;
    f.game->changemissionStep(2);
    f.game->changeTalk(G::CHAR_NO_JINAN);
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_JINAN), 4);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_JINAN), 5);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_JINAN), 5);
}

TEST(Marry, TheFloristSellsAgainWhileNoBouquetIsHeldAndTheWomanWaits) {
    Field f;
    // His state follows the step and the hand: 1 at the start, 2 at step 2 with no bouquet, 3
    // while one is held. Using it up brings 2 back, so the state can go down as well as up.
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HANAYA), 1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HANAYA), 1);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HANAYA), 2);
    f.game->getItem(G::ITEM_NO_WHITE_ROSE, true);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HANAYA), 3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HANAYA), 3);
    f.game->useItem(G::ITEM_NO_WHITE_ROSE, true);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HANAYA), 2) << "the man gave the white ones back";
    // No bouquet is held at this point, so the 3 comes from the step alone.
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HANAYA), 3);

    Field w;
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) got.push_back(w.game->changeTalk(G::CHAR_NO_IRAININ));
    w.game->changemissionStep(3);
    got.push_back(w.game->changeTalk(G::CHAR_NO_IRAININ));
    EXPECT_EQ(got, (std::vector<int>{1, 2, 2, 3}));
}

TEST(Marry, WhoBlocksAndTheClear) {
    struct Case {
        const char* tag;
        int step;
        bool clear;
        // Expected checkAdvance result: 1 when the tagged cells block the player, 0 when they can
        // be walked through.
        int solid;
    };
    const Case cases[] = {
        {"103001", 3, false, 1}, {"103001", 3, true, 0}, {"101601", 2, false, 1},
        {"101601", 3, false, 0}, {"103003", 3, true, 1},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        if (c.clear) f.game->setClear();
        EXPECT_EQ(f.game->checkAdvance(c.tag), c.solid) << c.tag << " at step " << c.step;
    }
    Field f;
    // These pointers are taken before the clear because clearEffectProcess puts new figures into
    // slots 1 and 2, and the checks below compare old with new.
    const auto woman = f.game->getCastMC(G::CHAR_NO_IRAININ), man = f.game->getCastMC(G::CHAR_NO_JINAN);
    ASSERT_TRUE(woman && man && f.game->getCastMC(G::CHAR_NO_HANAYA));
    EXPECT_EQ(woman->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_HANAYA)->currentFrameLabel(), "STOP_LEFT");
    f.game->changemissionStep(3);
    f.game->setClear();
    // A talk event is set first, so finding EVENT_NONE afterwards shows that the clear resets it.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_FALSE(woman->visible());
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(man)->getIsVisibleCheck()) << "his arcade figure is not removed";
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? woman : man);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // Two choices are made so that _remove has a colour to forget; with nothing chosen the empty
    // pair would prove nothing.
    f.game->setSelect(1);
    f.game->setSelect(2);
    f.game->_remove();
    EXPECT_EQ(f.choice(), Choice("", ""));
}

// The clear's warp puts the player in the lane where the two meet, both on screen.
TEST(Marry, TheMeetingPlaysInViewOfTheClearsWarp) {
    Field f;
    const int stage = stageNumberOf("MARRY");
    ASSERT_EQ(f.tables->getStageSection2Trigger(stage), 0);
    const int warp = f.tables->getWarpNoByTag(f.tables->getStageWarpTag2(stage));
    ASSERT_GT(warp, 0);
    // The warp's cell is turned into map pixels as 32 * (px + py) across and 16 * (py - px) down.
    // For cell (10, 20) that is (960, 160), so a figure at map position (1024, 200) would appear
    // at (320, 520), inside the limits checked below.
    const int px = f.tables->getWarpX(warp), py = f.tables->getWarpY(warp);
    f.game->setClear();
    f.game->clearEffectProcess();
    for (int k : {1, 2}) {
        const auto fig = f.game->getCastMC(k);
        ASSERT_TRUE(fig) << k;
        // The player stands at (256, 480) of the game area; the map moves under it.
        const double sx = 256 + fig->x() - 32 * (px + py), sy = 480 + fig->y() - 16 * (py - px);
        EXPECT_TRUE(sx > 40 && sx < 600 && sy > 160 && sy < 800) << "figure " << k << " at " << sx << "," << sy;
    }
}
