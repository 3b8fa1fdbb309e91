#pragma once
// An episode's field script built on the real baked town, as the field scene builds it,
// with the script's protected rules opened for the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "system/TextManager.h"

template <class Game>
class OpenScript : public Game {
public:
    using Game::changeTalk;
    using Game::checkAdvance;
    using Game::checkIventStat;
    using Game::checkTalkIventStat;
    using Game::Game;
    using Game::stageEvent;
    using Game::startAlert;
    int transport() const { return this->transportDentatuFlg; }
};

inline int stageNumberOf(Tables& t, const std::string& tag) {
    for (int n = 1; n <= 40; ++n)
        if (t.getStageTag(n) == tag) return n;
    ADD_FAILURE() << tag << " is not in the episode file";
    return 1;
}

template <class Game>
struct FieldOnTown {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    Pro pro{Pro::Links{}};
    std::unique_ptr<Tables> tables;
    std::shared_ptr<OpenScript<Game>> game;

    explicit FieldOnTown(const std::string& tag) {
        texts.addAll();
        tables = std::make_unique<Tables>(texts, &pro);
        pro.CHIP_SPLIT = Pro::CHIP_SPLIT_NORMAL;
        pro.setStageSelectNo(stageNumberOf(*tables, tag));
        game = std::make_shared<OpenScript<Game>>(FieldContext{tables.get(), &pro, nullptr, nullptr});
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
    // The clear as the field scene runs it: the flag, then the rearrangement.
    void clear() {
        game->setClear();
        game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
        game->clearEffectProcess();
    }
};

// Every talk an episode's script can ask for is in its scenario column, and each named
// talk carries its command.
struct DialogueNeeds {
    const char* tag;
    std::vector<std::string> talks;
    std::vector<std::pair<std::string, std::string>> directions;  // talk, command it carries
};

inline void expectDialogue(const DialogueNeeds& e) {
    SCOPED_TRACE(e.tag);
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    const int n = stageNumberOf(t, e.tag);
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
