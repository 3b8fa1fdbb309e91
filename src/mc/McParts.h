#pragma once
// Binding editor-made clips to code. Screens and pieces are clip symbols of the package;
// code finds their parts by instance name and, where a part has behaviour of its own,
// puts an instance of its class in the place of the part drawn in the clip (same
// position, scale, rotation, opacity, name and depth).

#include <memory>
#include <string>
#include <string_view>

#include "runtime/MovieClip.h"

namespace mc {

// A new clip of the named symbol, or an empty clip when the package has none.
rt::ClipPtr createClip(const std::string& symbol);
// The symbol itself, or null.
std::shared_ptr<const rt::ClipSymbol> symbol(const std::string& name);
rt::Library* library();

// The first object of that name below `root`, breadth first; null when absent.
rt::DisplayPtr findDeep(const rt::Container& root, std::string_view name);
template <typename T = rt::Container>
std::shared_ptr<T> find(const rt::Container& root, std::string_view name) {
    return std::dynamic_pointer_cast<T>(findDeep(root, name));
}

// Puts `replacement` where the named part of `root` stands and takes the part away.
// Without such a part the replacement is added on top of `root`.
void adopt(rt::Container& root, std::string_view name, const rt::DisplayPtr& replacement);

// Shows a picture of the package (or shared bitmap data) inside `holder`, centred on its
// origin or with its top-left corner at the origin.
std::shared_ptr<rt::Bitmap> addBitmap(rt::Container& holder, const rt::BitmapDataPtr& data, bool centred);

void show(const rt::DisplayPtr& d, bool shown);
void gotoFrame(const rt::DisplayPtr& clip, int frame);

}  // namespace mc

namespace mc {
// A sound effect by name through the application's sound service (nothing without one).
void playSE(const std::string& name);
// "Episode #" and the stage number in two digits.
std::string episodeLabel(int stageNo);
}  // namespace mc
