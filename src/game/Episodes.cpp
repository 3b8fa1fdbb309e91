#include "game/Episodes.h"

#include "game/GAME_BASE.h"

// One line per episode, in the order of the episode file:
//     GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); });
void registerShippedEpisodes() {}
