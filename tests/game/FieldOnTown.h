#pragma once
// An episode's field script built on the real baked town, as the field scene builds it,
// with the script's protected rules opened for the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tables.h"
#include "game/EpisodeField.h"
#include "game/GAME_BASE.h"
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
    int autoEvent() const { return this->autEventFlg; }
};

template <class Game>
struct FieldOnTown : EpisodeField<OpenScript<Game>> {
    explicit FieldOnTown(const std::string& tag) : EpisodeField<OpenScript<Game>>(tag) {}
    // The clear as the field scene runs it: the flag, then the rearrangement.
    void clear() {
        this->game->setClear();
        this->game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
        this->game->clearEffectProcess();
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
