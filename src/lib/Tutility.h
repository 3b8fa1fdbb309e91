#pragma once
// Display helpers: switching a clip and its contents on or off for taps, and stopping or
// playing every timeline of a subtree.

#include "runtime/Display.h"

namespace rt {
class TextField;
}

class Tutility {
public:
    // Sets both tap switches of `mc`: itself as a target and its contents.
    static void toEnabled(rt::Container& mc, bool enabled);
    // Stops `dc` (when it is a clip) and every clip below it, depth first.
    static void _stopAllClips(rt::Container& dc);
    static void _playAllClips(rt::Container& dc);
    // Narrows a one-line field's text to its box when it runs longer (a long speaker name
    // on its plate), keeping it where its alignment puts it; a short text is shown as is.
    static void fitTextWidth(rt::TextField& field);

    Tutility() = delete;
};

class Utility {
public:
    // The absolute difference of two values.
    static double _abs2pt(double val1, double val2) { return val1 > val2 ? val1 - val2 : val2 - val1; }

    Utility() = delete;
};
