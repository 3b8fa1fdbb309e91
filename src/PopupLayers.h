#pragma once
// Where a scene's popups go: over the scene's pieces but under its side bands, which
// cover what lies beyond the design stage on wide displays.
#include "runtime/Display.h"

namespace popup_layers {

// Adds (or moves) `d` to just below the scene's side bands; on top of `scene` without bands.
void placeUnderBands(rt::Container& scene, const rt::DisplayPtr& d);

}  // namespace popup_layers
