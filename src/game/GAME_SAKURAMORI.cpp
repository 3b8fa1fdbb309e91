#include "game/GAME_SAKURAMORI.h"
