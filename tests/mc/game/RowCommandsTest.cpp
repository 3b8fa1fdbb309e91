// The table of row commands as the two players read it: which command a direction names,
// what its arguments are, how long its text waits and whether it has its whole form.
#include "mc/game/RowCommands.h"

#include <gtest/gtest.h>

#include <optional>

using rowcmd::Flag;
using rowcmd::Op;
using rowcmd::Player;

namespace {

constexpr int kFps = 30;

}  // namespace

TEST(RowCommands, EachPlayerReadsTheFirstCommandItKnowsWithItsArgumentsAndWait) {
    struct Case {
        const char* direction;
        Player player;
        std::optional<Op> op;  // none: text only
        bool wellFormed;
        std::optional<int> wait;
        int number = 0;
        const char* args = "";
    };
    const std::vector<Case> cases = {
        {"charExit2playSE_KACHA", Player::Field, Op::CharExit, true, kFps / 2, 2},
        {"charExit2", Player::Story, Op::CharExit, true, kFps * 3 / 2, 2},
        {"charEnter3", Player::Story, Op::CharEnter, true, kFps, 3},
        {"kaiwa_upd_item31", Player::Field, Op::UpdItem, true, 12, 31, "31"},
        {"kaiwa_use_itemX", Player::Field, Op::UseItem, true, 12, 0, "X"},
        {"missionStep4NEXTQUEST", Player::Field, Op::MissionStep, true, std::nullopt, 4},
        {"warpKOEN_UP", Player::Field, Op::Warp, true, std::nullopt, 0, "KOEN_UP"},
        // Both exchanges contain "change": the shop knows them and reads them first; the
        // field does not, takes a facing and the checker finds it malformed.
        {"charExchange", Player::Story, Op::CharExchange, true, kFps},
        {"shExchange2", Player::Story, Op::ShExchange, true, kFps, 2, "2"},
        {"charExchange", Player::Field, Op::Change, false, std::nullopt, 0, "charExchange"},
        {"change1Lchange0R", Player::Field, Op::Change, true, std::nullopt, 0, "change1Lchange0R"},
        {"change2Ulate", Player::Story, Op::Change, true, 24, 0, "change2U"},
        {"originAct", Player::Field, Op::OriginAct, true, std::nullopt},
        {"originActdelay30", Player::Field, Op::OriginAct, true, 30, 30},
        {"pushTagdelay10pullTag", Player::Field, Op::PushTag, true, 10, 10},
        {"playSE_KITEKIdelay", Player::Story, Op::PlaySE, true, 36, 0, "SE_KITEKI"},
        {"playSE_CAT", Player::Field, Op::PlaySE, true, std::nullopt, 0, "SE_CAT"},
        {"delay48LARGE", Player::Story, Op::Delay, true, 48, 48},
        {"select", Player::Field, Op::Select, true, 24},
        {"select", Player::Story, std::nullopt, false, std::nullopt},
        {"clearNEXTQUEST", Player::Field, Op::Clear, true, std::nullopt},
        {"LARGE", Player::Story, std::nullopt, true, std::nullopt},
        {"NEXTQUEST", Player::Story, std::nullopt, false, std::nullopt},  // a field flag
        {"missionStep", Player::Field, Op::MissionStep, false, std::nullopt},
        {"dance", Player::Field, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + (c.player == Player::Field ? " field" : " story"));
        const rowcmd::Read r = rowcmd::read(c.direction, c.player);
        ASSERT_EQ(r.command != nullptr, c.op.has_value());
        if (c.op) {
            EXPECT_EQ(r.op(), *c.op);
        }
        EXPECT_EQ(r.wellFormed(), c.wellFormed);
        EXPECT_EQ(r.wait(c.player, kFps), c.wait);
        EXPECT_EQ(r.number, c.number);
        if (*c.args) {
            EXPECT_EQ(r.args, c.args);
        }
    }
}

TEST(RowCommands, FlagsComeOutFirstAndASoundAfterAFigureWaitsForTheText) {
    const rowcmd::Read r = rowcmd::read("NEXTQUESTcharEnter2playSE_DOORWARPOK", Player::Field);
    ASSERT_NE(r.command, nullptr);
    EXPECT_EQ(r.op(), Op::CharEnter);
    EXPECT_EQ(r.flags, (std::vector<Flag>{Flag::NextQuest, Flag::WarpOk}));
    EXPECT_FALSE(r.has(Flag::Large));
    EXPECT_EQ(r.action, "charEnter2playSE_DOOR");
    EXPECT_TRUE(r.wellFormed());
    EXPECT_EQ(r.lateSound, "SE_DOOR");
    EXPECT_EQ(r.number, 2);
}

// A command whose word holds an earlier command's word could never be reached: the match
// takes the first word a direction contains.
TEST(RowCommands, NoCommandIsHiddenBehindAnEarlierOneOfItsPlayer) {
    const auto& rows = rowcmd::table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].inField || rows[i].inStory) << rows[i].word;
        EXPECT_FALSE(rows[i].does.empty()) << rows[i].word;
        for (const Player p : {Player::Field, Player::Story}) {
            const rowcmd::Read r = rowcmd::read(rows[i].word, p);
            const bool known = p == Player::Field ? rows[i].inField : rows[i].inStory;
            if (known) {
                ASSERT_NE(r.command, nullptr) << rows[i].word;
                EXPECT_EQ(r.command, &rows[i]) << rows[i].word << " is read as " << r.command->word;
            }
        }
    }
}
