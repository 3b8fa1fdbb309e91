// The thirty-sixth episode's field on the real baked town: three picture spots that open
// together and close one by one, the talk that plays by itself once all three pictures
// are held, and the camera bag that moves at the clear.
#include <gtest/gtest.h>

#include "game/ClosingView.h"
#include "game/EpisodeField.h"
#include "game/GAME_PET.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

class Pet : public GAME_PET {
public:
    using GAME_PET::changeTalk;
    using GAME_PET::checkAdvance;
    using GAME_PET::GAME_PET;
    using GAME_PET::stageEvent;
};

using G = GAME_PET;

struct Field : EpisodeField<Pet> {
    Field() : EpisodeField<Pet>(stageNumberOf("PET")) {}
    // Queues the talk of spot n and returns its tag. The tag is emptied first, so an empty result
    // means that this call queued nothing, and an old tag cannot pass for a new one.
    std::string examine(int n) {
        game->setTalkTag("");
        game->stageEvent(n);
        return game->getTalkTag();
    }
    // A spot's talk as the dialogue plays it: the picture, then the talk's end.
    void photograph(int n) {
        // The order matters: the picture must be in hand before kaiwaEnd, because the end of a
        // talk is where the held pictures are counted.
        examine(n);
        game->getItem(n, true);
        game->kaiwaEnd();
    }
};

// The empty entry at index 0 lets the event numbers 1 to 3 index the tags directly.
const char* const kSpotTags[] = {"", "991801", "991802", "991803"};

}  // namespace

TEST(Pet, TheSpotsOpenTogetherAtStepOneAndCloseOneByOne) {
    Field f;
    // The two values run opposite ways: a status of 1 is a closed spot, which checkAdvance reports
    // as 0, passable. Step 1 turns both round.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(f.game->getStageEventStat(n), 1) << n;
        EXPECT_EQ(f.game->checkAdvance(kSpotTags[n]), 0) << "passable before step 1: " << n;
        EXPECT_EQ(f.examine(n), "") << n;
    }
    f.game->changemissionStep(1);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(f.game->getStageEventStat(n), 0) << n;
        EXPECT_EQ(f.game->checkAdvance(kSpotTags[n]), 1) << n;
    }
    // In any order: each spot queues its own talk once, then lets the player pass.
    for (int n : {3, 1, 2}) {
        // Traced for spot 3: the first examine returns talk_3 and closes the spot, so its status
        // goes from 0 to 1, its cell becomes passable and a second examine returns nothing. Spots
        // 1 and 2 are still open meanwhile.
        EXPECT_EQ(f.examine(n), "talk_" + std::to_string(n));
        EXPECT_EQ(f.game->getStageEventStat(n), 1) << n;
        EXPECT_EQ(f.game->checkAdvance(kSpotTags[n]), 0) << n;
        EXPECT_EQ(f.examine(n), "") << "used once: " << n;
    }
    // The bags are stage events too, but examining them queues no talk.
    for (int n : {G::EVENT_NO_BAG, G::EVENT_NO_BAG_SEC2}) EXPECT_EQ(f.examine(n), "") << n;
    EXPECT_EQ(f.game->getCastMC(1)->currentFrameLabel(), "STOP_RIGHT");
    EXPECT_EQ(f.game->changeTalk(1), 1);
    EXPECT_EQ(f.game->changeTalk(1), 2);
    EXPECT_EQ(f.game->changeTalk(1), 2);
}

TEST(Pet, TheThirdPicturePlaysTheClosingTalkOnce) {
    // Takes the pictures out of order, 2, 1, 3, to show that the closing talk depends on holding
    // all three and not on which comes last.
    Field f;
    f.game->changemissionStep(1);
    f.photograph(2);
    f.photograph(1);
    EXPECT_EQ(f.game->getAutEventFlg(), 0) << "two pictures are not enough";
    f.game->setTalkTag("");
    f.photograph(3);
    EXPECT_EQ(f.game->getAutEventFlg(), 1);
    // photograph(3) first queues talk_3, and the kaiwaEnd inside it then replaces that tag with
    // talk_4.
    EXPECT_EQ(f.game->getTalkTag(), "talk_4");
    // The flag and the tag are cleared by hand while all three pictures are still held, so another
    // end of talk would show up here if it started the closing talk again.
    f.game->setAutEventFlg(0);
    f.game->setTalkTag("");
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getAutEventFlg(), 0) << "only once";
    EXPECT_EQ(f.game->getTalkTag(), "");
}

TEST(Pet, TheClearMovesTheBagAndQuietensTheSpots) {
    Field f;
    // Both bags exist from the start, and the clear only switches which of them is shown.
    const auto bag = f.game->getCarryBag(), dropped = f.game->getCarryBagSec2();
    ASSERT_TRUE(bag && dropped) << "both bags stand at their balloons' cells";
    EXPECT_TRUE(bag->getIsVisibleCheck());
    EXPECT_FALSE(dropped->getIsVisibleCheck());
    f.game->changemissionStep(1);
    // Taken before the clear, since cast 1 is another figure afterwards. The old one is then
    // checked through its own map flag, and the new one through visible().
    const auto client = f.game->getCastMC(1);
    EXPECT_EQ(f.game->checkAdvance("101801"), 1);
    f.game->setClear();
    // Any value other than EVENT_NONE would do; it lets the last check see the reset.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_CHECK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->checkAdvance("101801"), 0);
    EXPECT_FALSE(bag->getIsVisibleCheck());
    EXPECT_TRUE(dropped->getIsVisibleCheck());
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(client)->getIsVisibleCheck());
    EXPECT_TRUE(f.game->getCastMC(1)->visible());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_TRUE(inViewOfWarp(*f.tables, "STATION", {f.game->getCharCellX(), f.game->getCharCellY()}))
        << "the girl on the station steps is in sight where the clear puts the player";
    // A spot still open at the clear keeps its button but does nothing.
    EXPECT_EQ(f.game->checkAdvance("991801"), 1);
    // No spot was examined in this test, so the one opened by step 1 still has status 0. After the
    // clear, examining it queues nothing and does not close it either.
    EXPECT_EQ(f.examine(G::EVENT_NO_SHUTTER_YAKUBA), "");
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_SHUTTER_YAKUBA), 0);
    // Removing the game must also let go of the bag, so the getter returns null.
    f.game->_remove();
    EXPECT_FALSE(f.game->getCarryBag());
}

TEST(Pet, ItsDialogueGivesEachPictureFromItsSpot) {
    Field f;
    const int n = stageNumberOf("PET");
    EXPECT_EQ(f.tables->getStageSection2Trigger(n), 0);
    EXPECT_EQ(f.tables->getStageWarpTag2(n), "STATION");
    // Picture n comes from talk_n as item n, the same numbering that photograph uses. The clear
    // sits in talk_4, the talk that plays by itself.
    const std::pair<const char*, const char*> carries[] = {{"talk_1_1", "missionStep1"},
                                                           {"talk_1", "kaiwa_get_item1"},
                                                           {"talk_2", "kaiwa_get_item2"},
                                                           {"talk_3", "kaiwa_get_item3"},
                                                           {"talk_4", "clear"}};
    // A substring search, so the command may stand anywhere among the talk's directions.
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(*f.tables, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    for (const char* talk : {"talk_1_2", "talk_opening", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(f.tables->getScenarioArr(n, talk).empty()) << talk;
}
