#include "game/Episodes.h"

#include "game/GAME_AWAYUKI.h"
#include "game/GAME_BASE.h"
#include "game/GAME_BENTO.h"
#include "game/GAME_BOTTI.h"
#include "game/GAME_ELEVATOR.h"
#include "game/GAME_IPPONZAKURA.h"
#include "game/GAME_JYUMOJI.h"
#include "game/GAME_KITSUNE.h"
#include "game/GAME_KURONEKO.h"
#include "game/GAME_MARRY.h"
#include "game/GAME_NAMIDA.h"
#include "game/GAME_RANDOSERU.h"
#include "game/GAME_RIKON.h"
#include "game/GAME_SUMIRE.h"
#include "game/GAME_SYUNRAI.h"
#include "game/GAME_TUTORIAL.h"
#include "game/GAME_UDEDOKEI.h"
#include "game/GAME_USAGI.h"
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
    GAME_BASE::registerEpisode("KITSUNE", [](FieldContext c) { return std::make_shared<GAME_KITSUNE>(c); },
                               &kitsuneSpec());
    GAME_BASE::registerEpisode("RANDOSERU", [](FieldContext c) { return std::make_shared<GAME_RANDOSERU>(c); },
                               &randoseruSpec());
    GAME_BASE::registerEpisode("BENTO", [](FieldContext c) { return std::make_shared<GAME_BENTO>(c); },
                               &bentoSpec());
    GAME_BASE::registerEpisode("JYUMOJI", [](FieldContext c) { return std::make_shared<GAME_JYUMOJI>(c); },
                               &jyumojiSpec());
    GAME_BASE::registerEpisode("BOTTI", [](FieldContext c) { return std::make_shared<GAME_BOTTI>(c); },
                               &bottiSpec());
    GAME_BASE::registerEpisode("AWAYUKI", [](FieldContext c) { return std::make_shared<GAME_AWAYUKI>(c); },
                               &awayukiSpec());
    GAME_BASE::registerEpisode("SYUNRAI", [](FieldContext c) { return std::make_shared<GAME_SYUNRAI>(c); },
                               &syunraiSpec());
    GAME_BASE::registerEpisode("KURONEKO", [](FieldContext c) { return std::make_shared<GAME_KURONEKO>(c); },
                               &kuronekoSpec());
    GAME_BASE::registerEpisode("MARRY", [](FieldContext c) { return std::make_shared<GAME_MARRY>(c); },
                               &marrySpec());
    GAME_BASE::registerEpisode("ELEVATOR", [](FieldContext c) { return std::make_shared<GAME_ELEVATOR>(c); },
                               &elevatorSpec());
    GAME_BASE::registerEpisode("NAMIDA", [](FieldContext c) { return std::make_shared<GAME_NAMIDA>(c); },
                               &namidaSpec());
    GAME_BASE::registerEpisode("USAGI", [](FieldContext c) { return std::make_shared<GAME_USAGI>(c); },
                               &usagiSpec());
    GAME_BASE::registerEpisode("RIKON", [](FieldContext c) { return std::make_shared<GAME_RIKON>(c); },
                               &rikonSpec());
}
