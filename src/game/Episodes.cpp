#include "game/Episodes.h"

#include "game/GAME_BASE.h"
#include "game/GAME_IPPONZAKURA.h"
#include "game/GAME_TUTORIAL.h"
#include "game/GAME_UDEDOKEI.h"

// One line per episode, in the order of the episode file:
//     GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); });
void registerShippedEpisodes() {
    GAME_BASE::registerEpisode("TUTORIAL", [](FieldContext c) { return std::make_shared<GAME_TUTORIAL>(c); });
    GAME_BASE::registerEpisode("IPPONZAKURA", [](FieldContext c) { return std::make_shared<GAME_IPPONZAKURA>(c); });
    GAME_BASE::registerEpisode("UDEDOKEI", [](FieldContext c) { return std::make_shared<GAME_UDEDOKEI>(c); });
}
