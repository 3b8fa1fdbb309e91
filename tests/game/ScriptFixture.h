#pragma once
// An episode script built on the real baked town, with its protected rules opened for
// the tests of the episodes' own behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "system/TextManager.h"

namespace scriptfixture {

template <class Game>
class Open : public Game {
public:
    using Game::changeTalk;
    using Game::checkAdvance;
    using Game::checkIventStat;
    using Game::checkTalkIventStat;
    using Game::Game;
    using Game::stageEvent;
    int transport() const { return this->transportDentatuFlg; }
    int autoEvent() const { return this->autEventFlg; }
};

inline int stageOf(Tables& t, const std::string& tag) {
    for (int n = 1; n <= 40; ++n)
        if (t.getStageTag(n) == tag) return n;
    ADD_FAILURE() << tag << " is not in the episode file";
    return 1;
}

template <class Game>
struct Field {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    Pro pro{Pro::Links{}};
    std::unique_ptr<Tables> tables;
    std::shared_ptr<Open<Game>> game;

    explicit Field(const std::string& tag) {
        texts.addAll();
        tables = std::make_unique<Tables>(texts, &pro);
        pro.CHIP_SPLIT = Pro::CHIP_SPLIT_NORMAL;
        pro.setStageSelectNo(stageOf(*tables, tag));
        game = std::make_shared<Open<Game>>(FieldContext{tables.get(), &pro, nullptr, nullptr});
        game->build();
        game->setIni(84, 83);
    }
    // Successive talk states of cast member k.
    std::vector<int> talks(int k, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(game->changeTalk(k));
        return out;
    }
    // What examining stage event n queues, from a clean tag.
    std::string examine(int n) {
        game->setTalkTag("");
        game->stageEvent(n);
        return game->getTalkTag();
    }
    // The clear as the field scene runs it: the clear talk's end, then the white fade.
    void clear() {
        game->setClear();
        game->kaiwaEnd();
        game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
        game->clearEffectProcess();
    }
};

// Every talk the script may ask for is in the episode's dialogue, and each talk that
// must carry a command carries it.
struct Dialogue {
    const char* tag;
    std::vector<std::string> talks;
    std::vector<std::pair<std::string, std::string>> directions;  // talk, command it carries
};

inline void expectDialogue(const Dialogue& e) {
    SCOPED_TRACE(e.tag);
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    const int n = stageOf(t, e.tag);
    ASSERT_TRUE(GAME_BASE::hasEpisode(e.tag));
    const EpisodeSpec* spec = GAME_BASE::episodeSpec(e.tag);
    ASSERT_TRUE(spec) << "registered with its table";
    for (const std::string& talk : spec->ownTalks)
        EXPECT_NE(std::find(e.talks.begin(), e.talks.end(), talk), e.talks.end()) << talk;
    for (const std::string& talk : e.talks) EXPECT_FALSE(t.getScenarioArr(n, talk).empty()) << talk;
    for (const auto& [talk, command] : e.directions) {
        std::string all;
        for (const auto& line : t.getScenarioArr(n, talk)) all += line[0] + " ";
        EXPECT_NE(all.find(command), std::string::npos) << talk << " carries " << command;
    }
}

// The closing scene plays where warp 2 puts the player (section-2 trigger 0) or on the
// section-2 place (trigger 1). That point stands free for the 2 x 2 player, and every
// closing figure stands in the field's view of it.
inline void expectClosingInView(const std::string& tag, const std::vector<std::pair<int, int>>& figures) {
    SCOPED_TRACE(tag);
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    const int n = stageOf(t, tag);
    int x = -1, y = -1;
    if (t.getStageSection2Trigger(n) == 0) {
        const int w = t.getWarpNoByTag(t.getStageWarpTag2(n));
        ASSERT_GT(w, 0);
        x = t.getWarpX(w), y = t.getWarpY(w);
        for (int dx : {0, 1})
            for (int dy : {0, 1}) EXPECT_EQ(t.getMapData(x + dx, y + dy), 0) << x + dx << "," << y + dy;
    } else {
        const std::string place = std::to_string(400000 + t.getStageSection2No(n));
        for (int cy = 0; cy < 210 && x < 0; ++cy)
            for (int cx = 0; cx < 206 && x < 0; ++cx)
                if (t.getMapEvent(cx, cy) == place) x = cx, y = cy;
        ASSERT_GE(x, 0) << "no cell carries " << place;
        EXPECT_EQ(t.getMapData(x, y), 9) << "decided by the script, not a wall";
    }
    // The player stands at (256, 480) of the 640-wide game area.
    for (const auto& [fx, fy] : figures) {
        const int sx = 32 * ((fx - x) + (fy - y)), sy = 16 * ((fy - y) - (fx - x));
        EXPECT_GE(sx, -220) << fx << "," << fy << " left of the view from " << x << "," << y;
        EXPECT_LE(sx, 300) << fx << "," << fy << " right of the view from " << x << "," << y;
        EXPECT_GE(sy, -420) << fx << "," << fy << " above the view";
        EXPECT_LE(sy, 360) << fx << "," << fy << " below the view";
    }
}

}  // namespace scriptfixture
