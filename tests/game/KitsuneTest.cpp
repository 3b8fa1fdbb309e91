// The eighth episode's field on the real baked town: the choice between the two kinds of
// fried tofu, the student's verdict on what is brought, the tofu woman's second sale, who
// stands in the way, and the clear with the priest waiting out of sight.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_KITSUNE.h"
#include "mc/game/MapBase.h"

namespace {

// Makes changeTalk and checkAdvance callable from the tests and inherits the constructors, so that
// EpisodeField can build it in place of the game class.
class Kitsune : public GAME_KITSUNE {
public:
    using GAME_KITSUNE::changeTalk;
    using GAME_KITSUNE::checkAdvance;
    using GAME_KITSUNE::GAME_KITSUNE;
};

using G = GAME_KITSUNE;

// The field with a shortcut for buying, so that a test can put tofu in the bag and leave the
// matching choice behind in one call.
struct Field : EpisodeField<Kitsune> {
    Field() : EpisodeField<Kitsune>(stageNumberOf("KITSUNE")) {}
    // Buys at the tofu cart as the talk does: the choice, then the item it names.
    void buy(int button) {
        // The choice must come first, because the item number is read back from it: button 1 gives
        // "1", which becomes item 1. With no choice the string is empty and std::stoi would throw.
        game->setSelect(button);
        game->getItem(std::stoi(game->getConvertItemNo()), true);
    }
};

}  // namespace

// The choice is followed from empty, through valid and stray buttons, to the hand-over that
// empties it again.
TEST(Kitsune, TheChoiceNamesTheItemAndTheWordAndAnyHandOverForgetsIt) {
    Field f;
    EXPECT_EQ(f.game->getConvertItemNo(), "");
    EXPECT_EQ(f.game->getConvertWord(), "");
    // Numbers just outside 1 and 2 are tried while nothing is chosen; the stray 7 further down is
    // tried while a choice stands. Neither may change anything.
    for (int button : {0, 3, -1}) f.game->setSelect(button);
    EXPECT_EQ(f.game->getConvertItemNo(), "") << "only the two buttons choose";
    f.game->setSelect(1);
    EXPECT_EQ(f.game->getConvertItemNo(), "1");
    EXPECT_EQ(f.game->getConvertWord(), "油揚げ");
    f.game->setSelect(2);
    EXPECT_EQ(f.game->getConvertItemNo(), "2");
    EXPECT_EQ(f.game->getConvertWord(), "厚揚げ");
    f.game->setSelect(7);
    EXPECT_EQ(f.game->getConvertWord(), "厚揚げ") << "a stray number keeps the last choice";
    // Using either item forgets the choice, whichever was chosen.
    for (int item : {G::ITEM_NO_ABURAAGE, G::ITEM_NO_ATSUAGE}) {
        // The kind bought is the opposite of the item then used, so the test shows that useItem
        // forgets the choice without comparing it with the item.
        f.buy(item == G::ITEM_NO_ABURAAGE ? 2 : 1);
        f.game->useItem(item, true);
        EXPECT_EQ(f.game->getConvertItemNo(), "") << item;
        EXPECT_EQ(f.game->getConvertWord(), "") << item;
    }
}

// Up to step 2 the student's state is the step plus one. At step 3 it depends on the choice: none
// gives 4, button 2 gives 5 and button 1 gives 6.
TEST(Kitsune, TheStudentAnswersTheStepThenJudgesByTheLastChoice) {
    struct Case {
        int step;
        int bought;  // 0: nothing, else the choice button the tofu was bought with
        int state;
    };
    const Case cases[] = {
        {0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {0, 2, 1}, {2, 1, 3},  // before step 3 the bag does not matter
        {3, 2, 5}, {3, 1, 6},
    };
    // The three talks in a row show that his answer does not move on by repetition; it changes
    // with the step or the choice.
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        if (c.bought) f.buy(c.bought);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), c.state)
                << "step " << c.step << " bought " << c.bought << ", talk " << i + 1;
    }
    // The verdict goes by the choice, not by the item in the bag.
    Field f;
    // The item is put in the bag without setSelect, which buy would have called. That separates
    // holding from choosing: the verdict is 5 until button 1 is chosen, then 6 with the bag
    // unchanged.
    f.game->changemissionStep(3);
    f.game->getItem(G::ITEM_NO_ABURAAGE, true);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 5) << "held, but never chosen";
    f.game->setSelect(1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 6);
    // Rejected tofu is taken and the choice is gone: back to the errand talk.
    f.game->useItem(G::ITEM_NO_ABURAAGE, true);
    // useItem has emptied both the bag and the choice, so step 3 answers as it did before the
    // purchase.
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 4);
}

// One field goes through the steps in order, because the priest's and the tofu woman's answers
// build on the talks before them.
TEST(Kitsune, ThePriestWaitsForStepOneAndTheTofuWomanSellsAgainWhileNothingIsHeld) {
    Field f;
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_KANNUSHI), 1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_KANNUSHI), 1) << "his first talk until the student has asked";
    // Repeating her talk must not bring the sale forward; it is the step that opens it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 1) << "before step 3";
    f.game->changemissionStep(1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_KANNUSHI), 2);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_KANNUSHI), 3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 1);

    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 2) << "the sale";
    f.buy(2);
    // Her state follows the bag: 2 with nothing held, 3 after a purchase, and back to 2 once the
    // tofu is used. It can therefore go down as well as up.
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 3) << "while the tofu is carried";
    f.game->useItem(G::ITEM_NO_ATSUAGE, true);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 2) << "sent back: she sells again";
    f.buy(1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 3);
    // The bag is emptied before the clear on purpose. An empty bag brought back the sale a few
    // lines above, so the 3 below shows that the clear takes precedence.
    f.game->useItem(G::ITEM_NO_ABURAAGE, true);
    f.game->setClear();
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TOFUYA), 3) << "after the clear she stays at her last talk";
}

// Blocking is checked before and after the clear on the same field, together with the change from
// field clips to closing figures.
TEST(Kitsune, StudentAndPriestBlockUntilTheClearTheCartAlwaysAndThePriestWaitsHidden) {
    Field f;
    for (const char* tag : {"102401", "101203", "102403"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_IRAININ)->currentFrameLabel(), "STOP_RIGHT");
    // These hold the field clips, since the clear puts other clips into the student's and the
    // priest's slots.
    const auto student = f.game->getCastMC(G::CHAR_NO_IRAININ), priest = f.game->getCastMC(G::CHAR_NO_KANNUSHI);
    const auto tofu = f.game->getCastMC(G::CHAR_NO_TOFUYA);
    ASSERT_TRUE(student && priest && tofu);
    f.game->changemissionStep(3);
    // A choice is left standing here, so there is something to forget before the empty strings are
    // checked at the end.
    f.game->setSelect(1);
    f.game->setClear();
    // Raised by hand, so that the EVENT_NONE below has to come from clearEffectProcess.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->checkAdvance("102401"), 0);
    EXPECT_EQ(f.game->checkAdvance("101203"), 0);
    EXPECT_EQ(f.game->checkAdvance("102403"), 1) << "the cart stays in the way";
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(student)->getIsVisibleCheck());
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(priest)->getIsVisibleCheck());
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(tofu)->getIsVisibleCheck());
    // The slots must have changed before visibility is asked for; otherwise the next checks would
    // be about the old field clips.
    ASSERT_NE(f.game->getCastMC(G::CHAR_NO_IRAININ), student);
    ASSERT_NE(f.game->getCastMC(G::CHAR_NO_KANNUSHI), priest);
    EXPECT_TRUE(f.game->getCastMC(G::CHAR_NO_IRAININ)->visible()) << "the student's figure by the path";
    EXPECT_FALSE(f.game->getCastMC(G::CHAR_NO_KANNUSHI)->visible()) << "the priest comes in later";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    f.game->_remove();
    EXPECT_EQ(f.game->getConvertItemNo(), "");
    EXPECT_EQ(f.game->getConvertWord(), "");
}

// Works on the dialogue tables and plays nothing: the talks must exist and carry the commands that
// drive the steps tested above.
TEST(Kitsune, ItsDialogueHoldsTheChoiceAndTheCommandsTheScriptNeeds) {
    Field f;
    const int n = stageNumberOf("KITSUNE");
    EXPECT_EQ(f.tables->getStageSection2Trigger(n), 1);
    for (const char* talk : {"talk_opening", "talk_sure", "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(f.tables->getScenarioArr(n, talk).empty()) << talk;
    // The steps chain through the talks: talk_1_1 sets step 1, which opens the priest's state 2.
    // That talk sets step 2, where the student's state 3 sets step 3 and the sale in talk_3_2
    // becomes possible.
    const std::pair<const char*, const char*> carries[] = {
        {"talk_1_1", "missionStep1"},    {"talk_2_2", "missionStep2"},
        {"talk_1_3", "missionStep3"},    {"talk_3_2", "select"},
        {"talk_3_2", "kaiwa_get_itemX"}, {"talk_1_5", "kaiwa_use_itemX"},
        {"talk_1_6", "kaiwa_use_itemX"}, {"talk_1_6", "clear"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(*f.tables, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    // The student's two verdicts speak of the chosen kind before the tofu is taken.
    for (const char* talk : {"talk_1_5", "talk_1_6"}) {
        bool wordBeforeUse = false;
        for (const auto& line : f.tables->getScenarioArr(n, talk)) {
            // The break comes before the XXX test, so a word in the row that takes the tofu, or in
            // a later one, does not count. By then useItem would have emptied the chosen word.
            if (line[0].find("kaiwa_use_item") != std::string::npos) break;
            if (line[2].find("XXX") != std::string::npos) wordBeforeUse = true;
        }
        EXPECT_TRUE(wordBeforeUse) << talk;
    }
}
