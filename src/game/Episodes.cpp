#include "game/Episodes.h"

#include "game/GAME_BASE.h"
#include "game/GAME_TUTORIAL.h"

// One line per episode, in the order of the episode file:
//     GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); },
//                                &auditionSpec());
// The table is optional, but without it the content checker cannot tell which talks the
// script asks for.
void registerShippedEpisodes() {
    GAME_BASE::registerEpisode("TUTORIAL", [](FieldContext c) { return std::make_shared<GAME_TUTORIAL>(c); },
                               &GAME_TUTORIAL::spec());
}
