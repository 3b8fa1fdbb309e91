#pragma once
// Pointer events. A press, a release and a move go to the innermost object under the
// pointer (the target) and then bubble to each ancestor; roll-over and roll-out fire on
// every object whose area (children included) the pointer enters or leaves.

#include <functional>
#include <memory>

#include "runtime/Geometry.h"

namespace rt {

class DisplayObject;

enum class PointerEventType { Down, Up, Move, RollOver, RollOut };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    // Held weakly: a delayed handler may run after the target has gone.
    std::weak_ptr<DisplayObject> target;
    DisplayObject* currentTarget = nullptr;  // valid only during dispatch
    Point stage;                             // position on the stage, design pixels
    bool propagationStopped = false;

    // The position in the target's own coordinates (the stage position when it has gone).
    [[nodiscard]] Point local() const;
    [[nodiscard]] Point localIn(const DisplayObject& space) const;
    void stopPropagation() { propagationStopped = true; }
};

using PointerListener = std::function<void(PointerEvent&)>;

}  // namespace rt
