#include "game/Episodes.h"

#include "game/GAME_BASE.h"
#include "game/GAME_FINAL.h"
#include "game/GAME_HIMITSU.h"
#include "game/GAME_OMOIDE.h"
#include "game/GAME_ONJYOU.h"
#include "game/GAME_SHITTO.h"
#include "game/GAME_IPPONZAKURA.h"
#include "game/GAME_SUMIRE.h"
#include "game/GAME_TUTORIAL.h"
#include "game/GAME_UDEDOKEI.h"
#include "game/GAME_ZANSYOU.h"

// One line per episode, in the order of the episode file:
//     GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); },
//                                &auditionSpec());
// The table is optional, but without it the content checker cannot tell which talks the
// script asks for.
void registerShippedEpisodes() {
    GAME_BASE::registerEpisode("TUTORIAL", [](FieldContext c) { return std::make_shared<GAME_TUTORIAL>(c); },
                               &GAME_TUTORIAL::spec());
    GAME_BASE::registerEpisode("IPPONZAKURA", [](FieldContext c) { return std::make_shared<GAME_IPPONZAKURA>(c); },
                               &ipponzakuraSpec());
    GAME_BASE::registerEpisode("UDEDOKEI", [](FieldContext c) { return std::make_shared<GAME_UDEDOKEI>(c); },
                               &udedokeiSpec());
    GAME_BASE::registerEpisode("SUMIRE", [](FieldContext c) { return std::make_shared<GAME_SUMIRE>(c); },
                               &sumireSpec());
    GAME_BASE::registerEpisode("ZANSYOU", [](FieldContext c) { return std::make_shared<GAME_ZANSYOU>(c); },
                               &zansyouSpec());
    // FINAL
    GAME_BASE::registerEpisode("FINAL", [](FieldContext c) { return std::make_shared<GAME_FINAL>(c); },
                               &finalSpec());
    // HIMITSU
    GAME_BASE::registerEpisode("HIMITSU", [](FieldContext c) { return std::make_shared<GAME_HIMITSU>(c); },
                               &himitsuSpec());
    // OMOIDE
    GAME_BASE::registerEpisode("OMOIDE", [](FieldContext c) { return std::make_shared<GAME_OMOIDE>(c); },
                               &omoideSpec());
    // SHITTO
    GAME_BASE::registerEpisode("SHITTO", [](FieldContext c) { return std::make_shared<GAME_SHITTO>(c); },
                               &shittoSpec());
    // ONJYOU
    GAME_BASE::registerEpisode("ONJYOU", [](FieldContext c) { return std::make_shared<GAME_ONJYOU>(c); },
                               &onjyouSpec());
}
