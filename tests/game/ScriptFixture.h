#pragma once
// An episode script built on the real baked town, with its protected rules opened for
// the tests of the episodes' own behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tables.h"
#include "game/FieldOnTown.h"
#include "game/GAME_BASE.h"
#include "system/TextManager.h"

namespace scriptfixture {

template <class Game>
using Open = OpenScript<Game>;

inline int stageOf(Tables& t, const std::string& tag) { return stageNumberOf(t, tag); }

template <class Game>
struct Field : FieldOnTown<Game> {
    using FieldOnTown<Game>::FieldOnTown;
    // The clear as the field scene runs it: the clear talk's end, then the white fade.
    void clear() {
        this->game->setClear();
        this->game->kaiwaEnd();
        this->game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
        this->game->clearEffectProcess();
    }
};

using Dialogue = DialogueNeeds;
using ::expectDialogue;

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
