// The eighteenth episode's field on the real baked town: the girl's report talk that waits
// for both charms, the charms' keepers, the whisper on the approach, the phone box's long
// call and the handbag that leaves with whoever goes first.
#include "game/GAME_KUTISAKE.h"
#include "game/ScriptFixture.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/MapBase.h"

using scriptfixture::Field;
using Q = GAME_KUTISAKE;

namespace {
using Kutisake = Field<GAME_KUTISAKE>;
}

// The girl's answer depends on the bag and the keepers' answers on the step. Both also depend on
// earlier talks, so each case has its own field.
TEST(Kutisake, TheGirlWaitsForBothCharmsAndTheKeepersForStepOne) {
    struct Case {
        int cast, step;
        std::vector<int> items;
        std::vector<int> states;
    };
    // With both charms held from the start the girl still says 1 first and then goes to 3,
    // skipping 2. The keepers repeat 1 at step 0; first met at step 1 they begin with 2 and then
    // stay at 3.
    const Case cases[] = {
        {1, 0, {}, {1, 2, 2}},  {1, 1, {1}, {1, 2, 2}},     // one charm is not enough
        {1, 1, {2}, {1, 2, 2}}, {1, 1, {1, 2}, {1, 3, 3}},  // her very first talk stays the first
        {3, 0, {}, {1, 1, 1}},  {3, 1, {}, {2, 3, 3}},     {4, 0, {}, {1, 1}}, {4, 1, {}, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Kutisake f("KUTISAKE");
        f.game->changemissionStep(c.step);
        for (int i : c.items) f.game->getItem(i, true);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states) << "cast " << c.cast;
    }
    // Giving a charm up sends her back to waiting.
    Kutisake f("KUTISAKE");
    // No mission step is set on this field, so the two charms alone bring out her third talk.
    f.game->getItem(Q::ITEM_NO_POMADE, true);
    f.game->getItem(Q::ITEM_NO_CANDY, true);
    EXPECT_EQ(f.talks(1, 2), (std::vector<int>{1, 3}));
    f.game->useItem(Q::ITEM_NO_CANDY, true);
    // Her state goes down from 3 to 2, because the bag is looked at again for each talk.
    EXPECT_EQ(f.game->changeTalk(1), 2);
    EXPECT_EQ(f.game->changeTalk(2), 0) << "the masked woman is never talked to";
}

// The approach cell is treated apart from the ordinary ones: stepping towards it starts a talk by
// itself, and it can do so again and again.
TEST(Kutisake, WhoBlocksAndTheWhisperThatPlaysEveryTime) {
    Kutisake f("KUTISAKE");
    struct Block {
        const char* tag;
        int before, after;
    };
    // Only 103101 is freed by the clear; the next three stay solid and 103102 is open before and
    // after.
    const Block blocks[] = {{"103101", 1, 0}, {"103103", 1, 1}, {"101002", 1, 1}, {"993102", 1, 1}, {"103102", 0, 0}};
    for (const Block& b : blocks) EXPECT_EQ(f.game->checkAdvance(b.tag), b.before) << b.tag;
    EXPECT_EQ(f.game->getCastMC(1)->currentFrameLabel(), "STOP_RIGHT");
    EXPECT_EQ(f.game->getCastMC(3)->currentFrameLabel(), "STOP_LEFT");

    for (int i = 0; i < 2; ++i) {
        // The flag is put back to 0 so that the second round can show the event starting again.
        // checkAdvance must come before autoEvent, as trying the cell is what raises it.
        f.game->setAutEventFlg(0);
        EXPECT_EQ(f.game->checkAdvance(Q::TAG_SANDO_TALK), 1);
        EXPECT_EQ(f.game->autoEvent(), 1) << "runs without the button";
        EXPECT_EQ(f.examine(Q::EVENT_NO_SANDO_TALK), "talk_1") << "every time";
    }
    // The whisper has no state: taking the photo (stage event 2's slot) does not end it.
    f.game->changePhotoEvent();
    EXPECT_EQ(f.game->checkIventStat(Q::EVENT_NO_SANDO_TALK), 0);
    EXPECT_EQ(f.examine(Q::EVENT_NO_SANDO_TALK), "talk_1");

    f.clear();
    // The approach cell's own event must be silent after the clear, while the other cells are
    // checked for their new blocking.
    for (const Block& b : blocks) EXPECT_EQ(f.game->checkAdvance(b.tag), b.after) << b.tag << " after the clear";
    EXPECT_EQ(f.examine(Q::EVENT_NO_SANDO_TALK), "") << "after the clear the cells only block";
}

// The check runs at the end of a talk, so kaiwaEnd is called after each charm: the first leaves
// the transport at 0, the second raises it to 1.
TEST(Kutisake, BothCharmsRaiseTheTransportOnce) {
    Kutisake f("KUTISAKE");
    f.game->changemissionStep(1);
    f.game->getItem(Q::ITEM_NO_POMADE, true);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 0);
    f.game->getItem(Q::ITEM_NO_CANDY, true);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 1);
    // The flag is lowered by hand while both charms are still held. The condition is thus still
    // met, and the 0 below shows that it does not fire a second time.
    f.game->setTransportDentatuFlg(0);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 0) << "talk_fill plays once";
}

// The phone box, the handbag and the two figures are followed from the start through the clear and
// both exits.
TEST(Kutisake, ThePhoneBoxEmptiesAndTheHandbagLeavesWithTheFirstToGo) {
    Kutisake f("KUTISAKE");
    const auto box = f.game->getTellBoxMC();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentFrameLabel(), "CHAR_EXIST");
    EXPECT_EQ(box->occupant()->currentFrame(), Q::TELL_BOX_PERSON);
    const auto bag = f.game->getBagSec2MC();
    ASSERT_TRUE(bag) << "the handbag stands at its balloon's cell";
    EXPECT_FALSE(bag->getIsVisibleCheck()) << "hidden until the clear";
    EXPECT_EQ(f.game->getStageEventStat(Q::EVENT_NO_BAG_SEC2), 1);

    // The field clips are fetched now, because the clear gives slots 1 and 2 to the closing
    // figures.
    const auto girl = f.game->getCastMC(1), woman = f.game->getCastMC(2);
    f.clear();
    EXPECT_EQ(box->currentFrameLabel(), "NO_CHAR");
    EXPECT_TRUE(bag->getIsVisibleCheck());
    EXPECT_TRUE(bag->visible());
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(girl)->getIsVisibleCheck());
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(woman)->getIsVisibleCheck()) << "her field figure stays";
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? girl : woman);
        EXPECT_TRUE(f.game->getCastMC(k)->visible());
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    // The woman leaves first, and the bag fades out with her.
    const auto figure2 = f.game->getCastMC(2), figure1 = f.game->getCastMC(1);
    f.game->charExitSection2(2);
    // The loop gives up after 30 rounds, so the check after it is needed to tell a finished exit
    // from one that ran out of rounds.
    for (int i = 0; i < 30 && f.game->getCharAnimOrderFlg() != GAME_BASE::ANIM_END; ++i) f.game->play_loop();
    EXPECT_EQ(f.game->getCharAnimOrderFlg(), GAME_BASE::ANIM_END);
    EXPECT_FALSE(figure2->visible());
    EXPECT_FALSE(bag->visible());
    EXPECT_TRUE(figure1->visible());
    // The next exit takes the girl alone; the bag stays gone.
    f.game->charExitSection2(1);
    // The second exit has to replace the old ANIM_END with a new order; otherwise this loop would
    // not run at all and the girl would still be visible.
    for (int i = 0; i < 30 && f.game->getCharAnimOrderFlg() != GAME_BASE::ANIM_END; ++i) f.game->play_loop();
    EXPECT_FALSE(figure1->visible());
    EXPECT_FALSE(bag->visible());

    f.game->_remove();
    // After _remove the getter gives null, even though the test itself still holds the bag.
    EXPECT_FALSE(f.game->getBagSec2MC());
}

// The commands agree with the talk tests: the keepers' state 2, first reached at step 1, gives the
// charms, and the girl's state 3, which needs both, clears the stage.
TEST(Kutisake, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    scriptfixture::expectDialogue({"KUTISAKE",
                                   {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_3_1", "talk_3_2",
                                    "talk_3_3", "talk_4_1", "talk_4_2", "talk_4_3", "talk_1", "talk_fill", "talk_sure",
                                    "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                                   {{"talk_1_1", "missionStep1"},
                                    {"talk_3_2", "kaiwa_get_item1"},
                                    {"talk_4_2", "kaiwa_get_item2"},
                                    {"talk_1_3", "clear"},
                                    {"scenario_2", "charExit2"}}});
}

TEST(Kutisake, TheClosingSceneIsInViewOfItsWarp) {
    scriptfixture::expectClosingInView("KUTISAKE", {{170, 24}, {172, 24}});
}
