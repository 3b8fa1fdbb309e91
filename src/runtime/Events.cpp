/*
 * Maps an event's stage point through globalToLocal; local() first locks the weak target.
 */
#include "runtime/Events.h"

#include "runtime/Display.h"

namespace rt {

Point PointerEvent::local() const {
    if (auto t = target.lock()) return t->globalToLocal(stage);
    return stage;
}

Point PointerEvent::localIn(const DisplayObject& space) const { return space.globalToLocal(stage); }

}  // namespace rt
