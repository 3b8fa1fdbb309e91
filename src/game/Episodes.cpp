#include "game/Episodes.h"

#include "game/GAME_BASE.h"
#include "game/GAME_ELEVATOR.h"
#include "game/GAME_IPPONZAKURA.h"
#include "game/GAME_JYUMOJI.h"
#include "game/GAME_KITSUNE.h"
#include "game/GAME_PET.h"
#include "game/GAME_SUMIRE.h"
#include "game/GAME_SYUNRAI.h"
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
    GAME_BASE::registerEpisode("IPPONZAKURA", [](FieldContext c) { return std::make_shared<GAME_IPPONZAKURA>(c); });
    GAME_BASE::registerEpisode("UDEDOKEI", [](FieldContext c) { return std::make_shared<GAME_UDEDOKEI>(c); });
    GAME_BASE::registerEpisode("SUMIRE", [](FieldContext c) { return std::make_shared<GAME_SUMIRE>(c); },
                               &sumireSpec());
    GAME_BASE::registerEpisode("ZANSYOU", [](FieldContext c) { return std::make_shared<GAME_ZANSYOU>(c); },
                               &zansyouSpec());
    GAME_BASE::registerEpisode("KITSUNE", [](FieldContext c) { return std::make_shared<GAME_KITSUNE>(c); },
                               &kitsuneSpec());
    GAME_BASE::registerEpisode("JYUMOJI", [](FieldContext c) { return std::make_shared<GAME_JYUMOJI>(c); },
                               &jyumojiSpec());
    GAME_BASE::registerEpisode("SYUNRAI", [](FieldContext c) { return std::make_shared<GAME_SYUNRAI>(c); },
                               &syunraiSpec());
    GAME_BASE::registerEpisode("ELEVATOR", [](FieldContext c) { return std::make_shared<GAME_ELEVATOR>(c); },
                               &elevatorSpec());
    GAME_BASE::registerEpisode("PET", [](FieldContext c) { return std::make_shared<GAME_PET>(c); }, &petSpec());
}
