// The twelfth episode's field on the real baked town: the hide-and-seek count (each child
// counts once, in the order found), the cells that stop the player by step and phase,
// the talk that follows the last find, and the three phases of its warps and clear.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

#include "game/EpisodeSpecYaml.h"

#include "game/EpisodeField.h"
#include "game/GAME_HIMITSU.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

class Himitsu : public GAME_HIMITSU {
public:
    using GAME_HIMITSU::changeTalk;
    using GAME_HIMITSU::checkAdvance;
    using GAME_HIMITSU::checkIventStat;
    using GAME_HIMITSU::GAME_HIMITSU;
    int aut() const { return autEventFlg; }
};

struct Field : EpisodeField<Himitsu> {
    Field() : EpisodeField<Himitsu>(stage()) {}
    static int stage() {
        static const int n = stageNumberOf("HIMITSU");
        return n;
    }
    std::string endTalk() {
        game->setTalkTag("");
        game->kaiwaEnd();
        return game->getTalkTag();
    }
};
using G = GAME_HIMITSU;

}  // namespace

TEST(Himitsu, EachHiddenChildCountsOnceInTheOrderFound) {
    const std::vector<std::vector<int>> orders = {{6, 7, 8}, {8, 6, 7}, {7, 8, 6}};
    for (const auto& order : orders) {
        Field f;
        f.game->changemissionStep(2);
        std::vector<std::string> lines;
        for (int k : order) {
            EXPECT_EQ(f.game->changeTalk(k), 1);
            lines.push_back(f.game->getConvertWord());
            // Spoken to again at once: the same line, no further count.
            f.game->changeTalk(k);
            EXPECT_EQ(f.game->getConvertWord(), lines.back());
        }
        EXPECT_EQ(lines, (std::vector<std::string>{G::TALK_SH_1, G::TALK_SH_2, G::TALK_SH_3}));
        EXPECT_EQ(f.game->getFindCnt(), 3);
    }
}

TEST(Himitsu, TheLastFindStartsTalk2OnceAndOnlyThen) {
    Field f;
    f.game->changemissionStep(2);
    for (int k : {6, 7}) {
        f.game->changeTalk(k);
        EXPECT_EQ(f.endTalk(), "") << "after child " << k;
    }
    f.game->changeTalk(7);  // again: still two found
    EXPECT_EQ(f.endTalk(), "");
    f.game->changeTalk(8);
    EXPECT_EQ(f.endTalk(), "talk_2");
    EXPECT_EQ(f.game->aut(), 1);
    f.game->setAutEventFlg(0);
    f.game->changeTalk(8);
    EXPECT_EQ(f.endTalk(), "") << "once";
    EXPECT_EQ(f.game->aut(), 0);
}

TEST(Himitsu, WhatStopsThePlayerByStepAndFind) {
    struct Case {
        const char* tag;
        int step0, step1, step2, found;  // found: at step 2 once every child is found
    };
    const Case cases[] = {
        {"101501", 1, 1, 1, 1}, {"991501", 1, 1, 0, 0}, {"991502", 1, 1, 1, 1}, {"101505", 1, 1, 0, 0},
        {"101506", 0, 0, 1, 0}, {"101507", 0, 0, 1, 0}, {"101508", 0, 0, 1, 0}, {"101502", 0, 0, 0, 0},
        {"101503", 0, 0, 0, 0}, {"101504", 0, 0, 0, 0},
    };
    Field f;
    auto column = [&](int step) {
        f.game->changemissionStep(step);
        std::vector<int> out;
        for (const Case& c : cases) out.push_back(f.game->checkAdvance(c.tag));
        return out;
    };
    std::vector<int> w0, w1, w2, wf;
    for (const Case& c : cases) {
        w0.push_back(c.step0);
        w1.push_back(c.step1);
        w2.push_back(c.step2);
        wf.push_back(c.found);
    }
    EXPECT_EQ(column(0), w0);
    EXPECT_EQ(column(1), w1);
    f.game->clearEffectProcess();  // the first forced warp changes none of it
    EXPECT_EQ(column(1), w1);
    EXPECT_EQ(column(2), w2);
    for (int k : {6, 7, 8}) f.game->changeTalk(k);
    EXPECT_EQ(column(2), wf);
    // The gang never offer a talk; the lookout crates never offer the check button.
    for (int k : {2, 3, 4}) EXPECT_EQ(f.game->changeTalk(k), 0) << k;
    for (int i : {G::EVENT_NO_FRIEND1, G::EVENT_NO_FRIEND2}) EXPECT_EQ(f.game->checkIventStat(i), 1) << i;
    EXPECT_EQ(f.game->checkIventStat(3), 0) << "the photo spot";
}

TEST(Himitsu, TheWarpsBringOutAndPutAwayTheChildrenAndTheClearSwapsTheGang) {
    Field f;
    const auto crate1 = f.game->getFriend1MC(), crate2 = f.game->getFriend2MC();
    ASSERT_TRUE(crate1 && crate2) << "the crates stand at their balloons' cells";
    auto shown = [&](int k) { return f.game->getCastMC(k)->visible(); };
    for (int k : {6, 7, 8}) EXPECT_FALSE(shown(k));
    EXPECT_EQ(f.game->getCastMC(1)->currentFrameLabel(), "STOP_RIGHT");

    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->warpStep, 1);
    EXPECT_FALSE(shown(5));
    EXPECT_TRUE(f.game->getTalkBalloon(5)->isRemoved());
    EXPECT_FALSE(crate1->getIsVisibleCheck());
    EXPECT_FALSE(crate2->getIsVisibleCheck());
    for (int k : {6, 7, 8}) {
        EXPECT_TRUE(shown(k)) << k;
        EXPECT_TRUE(f.game->getTalkBalloon(k)->isRemoved()) << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->warpStep, 2);
    EXPECT_TRUE(shown(5));
    EXPECT_EQ(f.game->getCastMC(5)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_TRUE(crate1->getIsVisibleCheck());
    EXPECT_TRUE(crate2->getIsVisibleCheck());
    for (int k : {6, 7, 8}) EXPECT_FALSE(shown(k)) << k;
    EXPECT_EQ(f.game->checkAdvance("991502"), 1);

    std::vector<rt::ClipPtr> field;
    for (int k = 1; k <= 4; ++k) field.push_back(f.game->getCastMC(k));
    f.game->setClear();
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->warpStep, 3);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(field[static_cast<std::size_t>(k - 1)]->visible()) << k;
        EXPECT_NE(f.game->getCastMC(k), field[static_cast<std::size_t>(k - 1)]) << k;
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
    }
    f.game->_remove();
    EXPECT_FALSE(f.game->getFriend1MC());
    EXPECT_EQ(f.game->getConvertWord(), "");
}

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The package's field tables with one episode's entry packed again from an episode.yaml
// text; the package's own come back when it goes.
struct PackedWith {
    const std::string original = slurp(std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile" / "fieldData.yaml");
    PackedWith(const std::string& tag, const YAML::Node& episode) {
        std::string text;
        for (const auto& kv : YAML::Load(original)) {
            const std::string t = kv.first.as<std::string>();
            text += episodespec::pack(t, t == tag ? episode["field"] : kv.second);
        }
        EXPECT_EQ(GAME_BASE::readEpisodeSpecs(text), std::vector<std::string>{});
    }
    ~PackedWith() { GAME_BASE::readEpisodeSpecs(original); }
};

}  // namespace

// The episode's facts live in its episode.yaml: a talk rule and a blocking tag written
// there alone change the field built from the package, and nothing else of it.
TEST(Himitsu, ATalkRuleAndABlockingTagAddedToItsYamlAloneChangeTheField) {
    YAML::Node episode = YAML::LoadFile(std::string(MIREL_TEST_SOURCE_DIR) + "/content/episodes/HIMITSU/episode.yaml");
    auto look = [] {
        Field f;
        std::vector<int> seen = {f.game->changeTalk(G::CHAR_NO_IRAININ), f.game->checkAdvance("101502"),
                                 f.game->checkAdvance("991501")};
        f.game->changemissionStep(2);
        seen.push_back(f.game->checkAdvance("101502"));
        return seen;
    };
    const std::vector<int> before = look();
    EXPECT_EQ(before, (std::vector<int>{1, 0, 1, 0}));

    episode["field"]["talkRules"].push_back(YAML::Load("{cast: 1, state: 1, when: step = 0, use: 2}"));
    episode["field"]["solidTags"].push_back(YAML::Load("{tag: 101502, when: step < 2}"));
    {
        const PackedWith edited("HIMITSU", episode);
        EXPECT_EQ(look(), (std::vector<int>{2, 1, 1, 0}));
    }
    EXPECT_EQ(look(), before);
}
