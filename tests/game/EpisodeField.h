#pragma once
// A field of one shipped episode on the real baked town, and the player's walk into the
// cells of one tag, for the episode tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "system/TextManager.h"

// The play number of an episode in the episode file.
inline int stageNumberOf(Tables& t, const std::string& tag) {
    for (int n = 1; n <= 40; ++n)
        if (t.getStageTag(n) == tag) return n;
    ADD_FAILURE() << tag << " is not in the episode file";
    return 1;
}

// The same from the baked package, read once for each tag.
inline int stageNumberOf(const std::string& tag) {
    static std::map<std::string, int> known;
    if (auto it = known.find(tag); it != known.end()) return it->second;
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    return known[tag] = stageNumberOf(t, tag);
}

template <class Episode>
struct EpisodeField {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    Pro pro{Pro::Links{}};
    std::unique_ptr<Tables> tables;
    std::shared_ptr<Episode> game;

    explicit EpisodeField(int stageNo, bool subTutorialDone = false) {
        texts.addAll();
        tables = std::make_unique<Tables>(texts, &pro);
        pro.CHIP_SPLIT = Pro::CHIP_SPLIT_NORMAL;
        pro.setStageSelectNo(stageNo);
        if (subTutorialDone) pro.subTutorialEnd();
        game = std::make_shared<Episode>(FieldContext{tables.get(), &pro, nullptr, nullptr});
        game->build();
        game->setIni(84, 83);
    }
    explicit EpisodeField(const std::string& tag, bool subTutorialDone = false)
        : EpisodeField(stageNumberOf(tag), subTutorialDone) {}

    // Successive talk states of cast member k (the episode's changeTalk opened).
    std::vector<int> talks(int k, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(game->changeTalk(k));
        return out;
    }
    // What examining stage event n queues, from a clean tag (stageEvent opened).
    std::string examine(int n) {
        game->setTalkTag("");
        game->stageEvent(n);
        return game->getTalkTag();
    }

    // Puts the player on free ground just below a cell of `tag` and walks up into it.
    // Returns false when the map has no such approach.
    bool bumpUpInto(const std::string& tag) {
        auto free = [&](int x, int y) { return tables->getMapData(x, y) == 0; };
        for (int y = 1; y < 209; ++y)
            for (int x = 1; x < 205; ++x) {
                if (tables->getMapEvent(x, y) != tag || tables->getMapEvent(x, y + 1) == tag) continue;
                if (!free(x, y + 1) || !free(x + 1, y + 1) || !free(x, y + 2) || !free(x + 1, y + 2)) continue;
                game->setEventReadyFlg(GAME_BASE::EVENT_NONE);
                game->setAutEventFlg(0);
                game->setIni(x, y + 1);
                game->moveUp(false);
                game->play_loop();
                for (int i = 0; i < 16 && !game->getIsPlayerStop(); ++i) game->play_loop();
                lastStopped = game->getPlayerMapY() == y + 1;
                return true;
            }
        return false;
    }
    bool lastStopped = false;
};

// The directions of every row of one block of the episode's scenario, joined.
inline std::string directionsOf(Tables& t, int stageNo, const std::string& tag) {
    std::string all;
    for (const auto& line : t.getScenarioArr(stageNo, tag)) all += line[0] + " ";
    return all;
}
