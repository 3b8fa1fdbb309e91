/*
 * Slots a display object into the layer order directly beneath the side bands, wherever in the
 * scene's tree they are.
 */
#include "PopupLayers.h"

#include <algorithm>

#include "mc/McParts.h"

namespace popup_layers {

void placeUnderBands(rt::Container& scene, const rt::DisplayPtr& d) {
    if (!d) return;
    auto band = mc::findDeep(scene, "_bandLeftMC");
    rt::Container* host = band ? band->parent() : nullptr;
    if (host == nullptr) {
        scene.addChild(d);
        return;
    }
    // Removed before the band's index is read, because removal shifts it: with d at 2 and the band
    // at 5, the band moves to 4, and that is where d must go.
    if (d->parent() != nullptr) d->parent()->removeChild(d.get());
    int at = host->numChildren();
    for (const char* name : {"_bandLeftMC", "_bandRightMC"})
        if (auto b = host->childByName(name)) at = std::min(at, host->childIndex(b.get()));
    host->addChildAt(d, at);
}

}  // namespace popup_layers
