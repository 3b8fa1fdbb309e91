#pragma once
// The timelines of the field's animated pieces, made in code: the frames and labels
// that the map view and the episode scripts rely on. Pictures are added by the pieces
// themselves from the shared cache, so these timelines place no children of their own.

#include <memory>

#include "runtime/ClipData.h"

namespace piececlips {

// Four held frames: 1 STOP_DOWN, 2 STOP_RIGHT, 3 STOP_UP, 4 STOP_LEFT.
std::shared_ptr<const rt::ClipSymbol> character();
// Four held standing frames (1 STOP_RIGHT, 2 STOP_LEFT, 3 STOP_UP, 4 STOP_DOWN) and four
// walking loops of PLAYER_WALK_FRAMES frames each (GOTO_RIGHT, GOTO_LEFT, GOTO_UP, GOTO_DOWN).
std::shared_ptr<const rt::ClipSymbol> player();
inline constexpr int PLAYER_WALK_FRAMES = 4;
// Sixteen frames: 1 FUKIDASHI_INI (stop, hide), 2 FUKIDASHI_OPEN (show), 9 FUKIDASHI_STOP
// (stop), 10 FUKIDASHI_CLOSE, 16 stop and hide.
std::shared_ptr<const rt::ClipSymbol> balloon();
// The phone box: NO_CHAR 1, CHAR_ENTER 2, CHAR_EXIST 20, CHAR_EXIT 21, 41 held empty.
std::shared_ptr<const rt::ClipSymbol> tellBox();
// The occupant of the phone box: frame t shows person t (three people), held.
std::shared_ptr<const rt::ClipSymbol> tellBoxPerson();
// The fountain: a loop of FUNSUI_FRAMES frames.
std::shared_ptr<const rt::ClipSymbol> funsui();
inline constexpr int FUNSUI_FRAMES = 12;
// A section-2 figure: one held frame.
std::shared_ptr<const rt::ClipSymbol> still(const char* name);

}  // namespace piececlips
