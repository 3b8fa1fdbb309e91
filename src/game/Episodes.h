#pragma once
// The episodes that ship: each GAME_<TAG> is entered here by its tag, so that the
// factory of GAME_BASE finds it (and the linker keeps it).

void registerShippedEpisodes();
