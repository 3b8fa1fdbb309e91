// The thirty-third episode's field on the real baked town: the girl's talks, first in
// order and then by the goods in hand, the shops' errands each at its own step, who
// stands in the way before and after the clear, and the clear swap.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_ONJYOU.h"

namespace {

// The using lines make changeTalk and checkAdvance public here, so a test can drive one rule of
// the episode directly instead of playing through it.
class Onjyou : public GAME_ONJYOU {
public:
    using GAME_ONJYOU::changeTalk;
    using GAME_ONJYOU::checkAdvance;
    using GAME_ONJYOU::GAME_ONJYOU;
};

struct Field : EpisodeField<Onjyou> {
    Field() : EpisodeField<Onjyou>(stage()) {}
    // The stage number is looked up once per run and then reused, because the tests below build a
    // new Field for each case.
    static int stage() {
        static const int n = stageNumberOf("ONJYOU");
        return n;
    }
    // Empties the hand of goods 1 to 3 before filling it, so the girl sees exactly the listed
    // goods and nothing left from the row before. After {1, 2, 3}, hold({2, 3}) leaves only 2 and
    // 3. The useItem call also runs for goods that are not held.
    void hold(const std::vector<int>& items) {
        for (int n = 1; n <= 3; ++n) game->useItem(n, true);
        for (int n : items) game->getItem(n, true);
    }
};
using G = GAME_ONJYOU;

}  // namespace

TEST(Onjyou, TheGirlTalksInOrderThenByTheGoodsInHand) {
    struct Talk {
        std::vector<int> held;
        int state;
    };
    // The rows share one Field, so their order matters. From the fourth row on, the state follows
    // the goods alone: all three give 5, fewer give 4, and 5 can fall back to 4.
    const std::vector<Talk> talks = {
        {{}, 1},        {{1, 2, 3}, 2}, {{1, 2, 3}, 3},  // her first three, whatever is held
        {{}, 4},        {{1, 2}, 4},    {{1, 2, 3}, 5}, {{1, 2, 3}, 5}, {{2, 3}, 4},  // one given away: back to four
        {{1, 2, 3}, 5},
    };
    Field f;
    std::vector<int> got, want;
    for (const Talk& t : talks) {
        f.hold(t.held);
        got.push_back(f.game->changeTalk(G::CHAR_NO_IRAININ));
        want.push_back(t.state);
    }
    EXPECT_EQ(got, want);
}

TEST(Onjyou, EachShopsErrandWaitsForItsOwnStep) {
    struct Case {
        const char* what;
        int cast;
        std::vector<std::pair<int, int>> talks;  // step, state
    };
    const Case cases[] = {
        {"the greengrocer at his step", G::CHAR_NO_YAOYA, {{0, 1}, {1, 2}, {1, 3}, {3, 3}}},
        {"the greengrocer first met a step late", G::CHAR_NO_YAOYA, {{2, 1}, {2, 2}}},
        {"the butcher and the fishmonger wait at step 1", G::CHAR_NO_NIKUYA, {{1, 1}, {1, 1}, {2, 2}, {2, 3}}},
        {"the fishmonger", G::CHAR_NO_UOYA, {{1, 1}, {2, 1}, {3, 2}, {3, 3}}},
        {"the candy-shop granny", G::CHAR_NO_DAGASHIYA, {{0, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        // A new Field for each case, since the talk count carries over from one talk to the next
        // and would shift the states of the next case.
        Field f;
        std::vector<int> got, want;
        for (auto [step, state] : c.talks) {
            f.game->changemissionStep(step);
            got.push_back(f.game->changeTalk(c.cast));
            want.push_back(state);
        }
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(Onjyou, TheShopsStayInTheWayAfterTheClearTheGirlAndTheGrannyBecomeTheirFigures) {
    Field f;
    const char* tags[] = {"101001", "101002", "101003", "101004", "101005"};
    for (const char* tag : tags) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_IRAININ)->currentFrameLabel(), "STOP_LEFT");
    // The field figures are kept now because getCastMC answers with their replacements after the
    // clear.
    std::vector<rt::ClipPtr> field{f.game->getCastMC(1), f.game->getCastMC(2)};
    f.game->setClear();
    // Raised by hand so that EVENT_NONE at the end proves that clearEffectProcess reset it.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    // Matches tags by position: the first two cells become free, and the three shops still block.
    const std::vector<int> after = {0, 0, 1, 1, 1};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(f.game->checkAdvance(tags[i]), after[i]) << tags[i];
    for (int k : {1, 2}) {
        EXPECT_FALSE(field[static_cast<std::size_t>(k - 1)]->visible()) << k;
        EXPECT_NE(f.game->getCastMC(k), field[static_cast<std::size_t>(k - 1)]) << k;
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
}
