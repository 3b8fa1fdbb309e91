// The thirtieth episode's field on the real baked town: the gardener's talks that follow
// the lunch in hand, the wife's and the lunch-box girl's that wait for their steps, the
// salmon-or-sardine choice that only changes a word, and the clear.
#include "game/GAME_NAMIDA.h"

#include "game/FieldOnTown.h"
#include "mc/game/MapBase.h"

namespace {
using Field = FieldOnTown<GAME_NAMIDA>;
using N = GAME_NAMIDA;
}  // namespace

TEST(Namida, TalkStatesFollowTheStepsAndTheLunchInHand) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    const Case cases[] = {
        {2, 0, {1, 1, 1}},                     // the wife keeps her secret until the gardener has been met
        {2, 1, {2, 3, 3}}, {3, 0, {1, 1, 1}},  // the lunch-box girl just sells, until she is asked for him
        {3, 1, {1, 1}},    {3, 2, {2, 3, 3}}, {4, 2, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Field f("NAMIDA");
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states)
            << "cast " << c.cast << " at step " << c.step;
    }
    // The gardener: his story, then his grumble, the lunch while it is in hand, and back.
    Field f("NAMIDA");
    EXPECT_EQ(f.talks(N::CHAR_NO_IRAININ, 2), (std::vector<int>{1, 2}));
    f.game->getItem(N::ITEM_NO_BENTO, true);
    EXPECT_EQ(f.talks(N::CHAR_NO_IRAININ, 2), (std::vector<int>{3, 3}));
    f.game->useItem(N::ITEM_NO_BENTO, true);
    EXPECT_EQ(f.game->changeTalk(N::CHAR_NO_IRAININ), 2);
    f.game->getItem(N::ITEM_NO_BENTO, true);
    EXPECT_EQ(f.game->changeTalk(N::CHAR_NO_IRAININ), 3);
}

TEST(Namida, TheChoiceOnlyPicksTheWordThatLaterSpeechesShow) {
    Field f("NAMIDA");
    EXPECT_EQ(f.game->getConvertWord(), "") << "nothing before the first choice";
    struct Case {
        int button;
        const char* word;
    };
    for (const Case& c : {Case{1, "サケ"}, Case{2, "イワシ"}, Case{1, "サケ"}}) {
        f.game->setSelect(c.button);
        EXPECT_EQ(f.game->getConvertWord(), c.word) << "button " << c.button;
        EXPECT_EQ(f.game->getMissionStep(), 0);
        EXPECT_FALSE(f.game->getHaveItem(N::ITEM_NO_BENTO)) << "the lunch comes from the talk, not the answer";
        EXPECT_EQ(f.game->getConvertItemNo(), "");
    }
    f.game->_remove();
    EXPECT_EQ(f.game->getConvertWord(), "") << "forgotten with the field";
}

TEST(Namida, TheCoupleGiveWayAtTheClearAndTheShopfolkDoNot) {
    Field f("NAMIDA");
    EXPECT_EQ(f.game->getCastMC(N::CHAR_NO_DESHI)->currentFrameLabel(), "STOP_RIGHT");
    const auto gardener = f.game->getCastMC(N::CHAR_NO_IRAININ), wife = f.game->getCastMC(N::CHAR_NO_WIFE);
    const char* tags[] = {"101601", "101602", "101603", "101604"};
    for (const char* tag : tags) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->changemissionStep(2);
    f.clear();
    const int after[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.game->checkAdvance(tags[i]), after[i]) << tags[i] << " after the clear";
    EXPECT_FALSE(gardener->visible());
    EXPECT_FALSE(wife->visible());
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? gardener : wife);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
}

TEST(Namida, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    expectDialogue({"NAMIDA",
                    {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_2_1", "talk_2_2", "talk_2_3", "talk_3_1",
                     "talk_3_2", "talk_3_3", "talk_4_1", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                    {{"talk_1_1", "missionStep1"},
                     {"talk_2_2", "missionStep2"},
                     {"talk_3_2", "select"},
                     {"talk_3_2", "kaiwa_get_item1"},
                     {"talk_1_3", "kaiwa_use_item1"},
                     {"talk_1_3", "clear"}}});
    // The choice's answers stand on the row after the question, and the word comes back.
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    const auto rows = t.getScenarioArr(stageNumberOf(t, "NAMIDA"), "talk_3_2");
    bool asked = false, answered = false, used = false;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i][0].find("select") != std::string::npos) {
            asked = true;
            answered = rows[i + 1][2] == "サケ@イワシ";
            for (std::size_t j = i + 2; j < rows.size(); ++j) used |= rows[j][2].find("XXX") != std::string::npos;
        }
    EXPECT_TRUE(asked && answered && used);
}
