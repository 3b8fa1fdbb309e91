#pragma once
// Shared helpers of the game: the parser of the tab-separated data files, the
// zero-filled number of episode labels and event names, a random integer in a closed
// range, and the lightness tint of a clip.

#include <string>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {
class DisplayObject;
}

class MyUtil {
public:
    using Rows = std::vector<std::vector<std::string>>;

    // Rows split at carriage returns and cells at `kugiri`. The first empty line ends the
    // table and a row ends at its first empty cell. Rows are stored from index `pos1` and
    // cells from `pos2`; the slots below stay empty.
    static Rows textFieldToArrayArray(const std::string& text, const std::string& kugiri, int pos1 = 1, int pos2 = 1);
    // `n` with its integer part filled with zeros to `keta` digits and cut to its last `keta`.
    static std::string formatZero(double n, unsigned keta);
    // A uniform int from `nMin` to `nMax`, both included.
    static int xGetRandom(int nMin, int nMax);
    // Replaces the clip's colour transform with a lightness tint (below 0 towards black,
    // above towards white) and keeps its opacity.
    static void meidoChange(rt::DisplayObject& obj, double lightness);
    // The tint itself, with the opacity multiplier left at 1.
    static rt::ColorTransform meidoTransform(double lightness);

    MyUtil() = delete;
};
