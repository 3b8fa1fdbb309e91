#include "game/Episodes.h"

#include "game/GAME_BASE.h"
#include "game/GAME_HARUGASUMI.h"
#include "game/GAME_IMO.h"
#include "game/GAME_IPPONZAKURA.h"
#include "game/GAME_KOSO.h"
#include "game/GAME_MEBUKI.h"
#include "game/GAME_SAKURAMORI.h"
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
    GAME_BASE::registerEpisode("MEBUKI", [](FieldContext c) { return std::make_shared<GAME_MEBUKI>(c); },
                               &mebukiSpec());
    GAME_BASE::registerEpisode("HARUGASUMI", [](FieldContext c) { return std::make_shared<GAME_HARUGASUMI>(c); },
                               &harugasumiSpec());
    GAME_BASE::registerEpisode("IMO", [](FieldContext c) { return std::make_shared<GAME_IMO>(c); }, &imoSpec());
    GAME_BASE::registerEpisode("KOSO", [](FieldContext c) { return std::make_shared<GAME_KOSO>(c); }, &kosoSpec());
    GAME_BASE::registerEpisode("SAKURAMORI", [](FieldContext c) { return std::make_shared<GAME_SAKURAMORI>(c); },
                               &sakuramoriSpec());
}
