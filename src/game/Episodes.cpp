#include "game/Episodes.h"

#include "game/GAME_BASE.h"
#include "game/GAME_FIRE.h"
#include "game/GAME_IPPONZAKURA.h"
#include "game/GAME_KADODE.h"
#include "game/GAME_KUTISAKE.h"
#include "game/GAME_MOTOKANO.h"
#include "game/GAME_PHONE.h"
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
    GAME_BASE::registerEpisode("IPPONZAKURA", [](FieldContext c) { return std::make_shared<GAME_IPPONZAKURA>(c); });
    GAME_BASE::registerEpisode("UDEDOKEI", [](FieldContext c) { return std::make_shared<GAME_UDEDOKEI>(c); });
    GAME_BASE::registerEpisode("SUMIRE", [](FieldContext c) { return std::make_shared<GAME_SUMIRE>(c); },
                               &sumireSpec());
    GAME_BASE::registerEpisode("ZANSYOU", [](FieldContext c) { return std::make_shared<GAME_ZANSYOU>(c); },
                               &zansyouSpec());
    GAME_BASE::registerEpisode("KADODE", [](FieldContext c) { return std::make_shared<GAME_KADODE>(c); },
                               &kadodeSpec());
    GAME_BASE::registerEpisode("KUTISAKE", [](FieldContext c) { return std::make_shared<GAME_KUTISAKE>(c); },
                               &kutisakeSpec());
    GAME_BASE::registerEpisode("FIRE", [](FieldContext c) { return std::make_shared<GAME_FIRE>(c); }, &fireSpec());
    GAME_BASE::registerEpisode("MOTOKANO", [](FieldContext c) { return std::make_shared<GAME_MOTOKANO>(c); },
                               &motokanoSpec());
    GAME_BASE::registerEpisode("PHONE", [](FieldContext c) { return std::make_shared<GAME_PHONE>(c); },
                               &phoneSpec());
}
