#include "game/Episodes.h"

#include "game/GAME_BASE.h"
#include "game/GAME_TUTORIAL.h"

// One line per episode, in the order of the episode file:
//     GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); });
void registerShippedEpisodes() {
    GAME_BASE::registerEpisode("TUTORIAL", [](FieldContext c) { return std::make_shared<GAME_TUTORIAL>(c); });
}
