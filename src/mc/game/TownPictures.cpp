/*
 * Collects the picture tags of one map by walking its chip layer and then its object layer. Both
 * walks insert into one set, which drops repeats and fixes the order by string comparison, so a
 * tag ending in 10 comes before the same tag ending in 2.
 */
#include "mc/game/TownPictures.h"

#include <set>

#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/MapChipMC.h"
#include "mc/game/ObjectMC.h"

namespace townpictures {

namespace {

constexpr int kFountain = 491, kPhoneBox = 492;

std::string object(int n) { return "MAP_OBJECT_BMP_" + std::to_string(n); }

}  // namespace

std::vector<std::string> tags(Tables& t) {
    std::set<std::string> out;
    // Chips are sampled once per CHIP_SPACE cells, starting at cell 1, while objects are read from
    // each cell, starting at 0.
    const int cols = t.getMapLength_X(), rows = t.getMapLength_Y();
    for (int y = 1; y < rows; y += Tables::CHIP_SPACE)
        for (int x = 1; x < cols; x += Tables::CHIP_SPACE)
            if (const int chip = Tables::toInt(t.getMapChip(x, y)); chip != 0)
                out.insert("MAP_CHIP_BMP_" + std::to_string(MapChipMC::pictureOf(chip)));

    // Figures stand on the one shadow whoever they are; event objects come with their episode.
    out.insert("MAP_SHADOW_BMP_" + BitmapDataMaster::shadowKind(800, false));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const int code = Tables::toInt(t.getMapObject(x, y));
            if (code == 0 || code >= 500) continue;
            const auto rule = objecttable::drawRule(code);
            if (rule.standing) out.insert(object(rule.standAlias));
            // Added whether the object is standing, flat or both.
            out.insert("MAP_SHADOW_BMP_" + BitmapDataMaster::shadowKind(rule.groundAlias, false));
            if (rule.flat) out.insert(object(rule.groundAlias));
            // The fountain needs a second picture: 491 * 10 + 1 gives MAP_OBJECT_BMP_4911.
            if (code == kFountain) out.insert(object(kFountain * 10 + 1));
            if (code == kPhoneBox)
                for (int caller = 1; caller <= 3; ++caller)
                    out.insert("CHARACTER_BMP_" + std::to_string(AnimTellBoxMC::PERSON_BMP_BASE + caller) + "_1");
        }
    return {out.begin(), out.end()};
}

}  // namespace townpictures
