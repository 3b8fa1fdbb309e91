#pragma once
// Tears a display subtree down: stops every clip in it, lets go of every bitmap's
// pixels and takes every object off the display. Pixels are shared: a bitmap only drops
// its own hold, so a cached picture that others still show stays whole, and it is freed
// once nothing holds it any more.

#include "runtime/Display.h"

class McInBmpDisposer {
public:
    // Tears `obj` and everything below it down; with `_parentDelete` false a container is
    // emptied but stays where it is (other objects always leave their parent).
    void deleteDisplayObject(const rt::DisplayPtr& obj, bool _parentDelete = true);
};
