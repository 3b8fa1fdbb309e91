/*
 * Holds the lunch choice as a word until the field goes.
 */
#include "game/GAME_NAMIDA.h"

void GAME_NAMIDA::setSelect(int button) { convertWord = button == 1 ? "サケ" : "イワシ"; }

void GAME_NAMIDA::_remove() {
    convertWord.clear();
    GAME_BASE::_remove();
}
