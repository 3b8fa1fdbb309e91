// The twenty-sixth episode's field on the real baked town: the girl's and her friend's
// talks by the mission step, the new boy and the older boy who come out at step 2, who
// stops the player without a talk, and the clear that stands only the girl's figure.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_SHITTO.h"
#include "mc/game/EventMC.h"

namespace {

// Runs the episode's script on a built field and asks it, step by step, which talk comes next,
// which figures show and which map tags block. The subclass opens the protected changeTalk and
// checkAdvance, and the field wrapper builds the game for the stage found by tag. Talk counters,
// mission step and event flag live in the game object, so the step is set first and the answers
// are read afterwards. The clear needs its own order: setClear, a raised event flag, then
// clearEffectProcess, after which getCastMC hands out the section-2 clips for casts 1 to 3.
class Shitto : public GAME_SHITTO {
public:
    using GAME_SHITTO::changeTalk;
    using GAME_SHITTO::checkAdvance;
    using GAME_SHITTO::GAME_SHITTO;
    rt::ClipPtr section2(int k) const { return charSection2MC[static_cast<std::size_t>(k)]; }
    // Forgets the last blocked step, after which a second push would side-step.
    void unblock() { blockedFlg = fixedFlg = 0; }
};

struct Field : EpisodeField<Shitto> {
    Field() : EpisodeField<Shitto>(stage()) {}
    // Static, because it is called for the base class's constructor argument, before the Field
    // itself exists; the local static keeps the number, so the tag is looked up once.
    static int stage() {
        static const int n = stageNumberOf("SHITTO");
        return n;
    }
};
using G = GAME_SHITTO;

}  // namespace

TEST(Shitto, TheGirlAndHerFriendWaitForTheirSteps) {
    struct Case {
        const char* what;
        int cast;
        std::vector<std::pair<int, int>> talks;  // step, state
    };
    const Case cases[] = {
        {"the girl below step 3 keeps to her repeat", 1, {{0, 1}, {1, 2}, {2, 2}, {2, 2}}},
        {"met again at step 3 she has her report, and repeats it", 1, {{0, 1}, {3, 3}, {3, 3}}},
        {"first met at step 3 she still starts at the start", 1, {{3, 1}, {3, 3}}},
        {"the friend before step 1", 2, {{0, 1}, {0, 1}}},
        {"the friend at step 1: her errand, then her repeat", 2, {{1, 2}, {1, 3}, {2, 3}}},
        {"the friend first met at step 2", 2, {{2, 1}, {2, 2}}},
        {"the older boy", 5, {{2, 1}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        Field f;
        std::vector<int> got, want;
        for (auto [step, state] : c.talks) {
            // The step is set before each talk, so a row can move the mission on midway: in the
            // second row the talk at step 0 gives 1 and the next, at step 3, gives 3 and skips 2.
            f.game->changemissionStep(step);
            got.push_back(f.game->changeTalk(c.cast));
            want.push_back(state);
        }
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(Shitto, TheNewBoyAndTheOlderBoyComeOutAtStep2AndOnlyTheOlderOneTalks) {
    Field f;
    const auto boy = f.game->getCastMC(G::CHAR_NO_TENKO_BOY), older = f.game->getCastMC(G::CHAR_NO_MOB_BOY);
    struct Row {
        int step;
        bool shown;
        int newBoy, olderBoy;  // solid
    };
    // Showing and blocking are checked apart: at step 3 the new boy is still visible but his tag
    // gives 0, so he no longer blocks, while the older boy stays solid.
    const Row rows[] = {{0, false, 0, 0}, {1, false, 0, 0}, {2, true, 1, 1}, {3, true, 0, 1}};
    for (const Row& r : rows) {
        f.game->changemissionStep(r.step);
        EXPECT_EQ(boy->visible(), r.shown) << "step " << r.step;
        EXPECT_EQ(older->visible(), r.shown) << "step " << r.step;
        EXPECT_EQ(f.game->checkAdvance("102202"), r.newBoy) << "step " << r.step;
        EXPECT_EQ(f.game->checkAdvance("100802"), r.olderBoy) << "step " << r.step;
    }
    EXPECT_EQ(boy->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(older->currentFrameLabel(), "STOP_RIGHT");
    EXPECT_EQ(f.game->getTalkBalloon(G::CHAR_NO_MOB_BOY)->currentFrameLabel(), "FUKIDASHI_STOP");
    EXPECT_TRUE(f.game->getTalkBalloon(G::CHAR_NO_TENKO_BOY)->isRemoved());

    // Walking into the flashy girl, or into the new boy at step 2, stops the player with
    // no talk button; the older boy offers his.
    auto bumpInto = [&](const std::string& tag) {
        auto free = [&](int x, int y) {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (f.tables->getMapData(x + dx, y + dy) != 0) return false;
            return true;
        };
        struct Side {
            int dx, dy;
            void (Shitto::*move)(bool);
        };
        // The offsets allow for the 2 x 2 foot, which reaches one cell right and down from its
        // position: for a tag at (50, 60) the player coming from above stands at (50, 58) and
        // covers rows 58 and 59.
        const Side sides[] = {{0, 1, &Shitto::moveUp},
                              {0, -2, &Shitto::moveDown},
                              {1, 0, &Shitto::moveLeft},
                              {-2, 0, &Shitto::moveRight}};
        for (int y = 2; y < 208; ++y)
            for (int x = 2; x < 204; ++x) {
                if (f.tables->getMapEvent(x, y) != tag) continue;
                for (const Side& side : sides) {
                    const int px = x + side.dx, py = y + side.dy;
                    if (!free(px, py)) continue;
                    // The field is reused for several bumps, so the flag is cleared first;
                    // otherwise an offer left by an earlier one would be read as this one's.
                    f.game->setEventReadyFlg(GAME_BASE::EVENT_NONE);
                    f.game->unblock();
                    f.game->setIni(px, py);
                    (f.game.get()->*side.move)(false);
                    f.game->play_loop();
                    for (int i = 0; i < 16 && !f.game->getIsPlayerStop(); ++i) f.game->play_loop();
                    // Returns after the first free side tried; an unchanged cell means the push
                    // was blocked.
                    return f.game->getPlayerMapX() == px && f.game->getPlayerMapY() == py;
                }
            }
        ADD_FAILURE() << "no way into " << tag;
        return false;
    };
    f.game->changemissionStep(2);
    for (const char* tag : {"103404", "102202"}) {
        EXPECT_TRUE(bumpInto(tag)) << tag;
        EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE) << tag;
    }
    EXPECT_TRUE(bumpInto("100802"));
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_TALK);
}

TEST(Shitto, AtTheClearOnlyTheGirlsFigureStands) {
    Field f;
    f.game->changemissionStep(2);
    f.game->changemissionStep(3);
    const auto boy = f.game->getCastMC(G::CHAR_NO_TENKO_BOY);
    // The field clips are kept from before the clear, since getCastMC no longer returns them for
    // the replaced casts; cast k sits at index k - 1.
    std::vector<rt::ClipPtr> field;
    for (int k = 1; k <= 5; ++k) field.push_back(f.game->getCastMC(k));
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(f.game->getCastMC(k), f.game->section2(k)) << k;
    EXPECT_TRUE(f.game->section2(1)->visible());
    EXPECT_FALSE(f.game->section2(2)->visible());
    EXPECT_FALSE(f.game->section2(3)->visible());
    for (int k : {1, 2, 4, 5}) EXPECT_FALSE(field[static_cast<std::size_t>(k - 1)]->visible()) << k;
    EXPECT_TRUE(boy->visible()) << "the new boy's field figure is left to the talks";
    for (const char* tag : {"100601", "100604", "103404", "102202", "100802"})
        EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
}
