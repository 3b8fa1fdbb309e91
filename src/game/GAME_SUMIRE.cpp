#include "game/GAME_SUMIRE.h"
