#pragma once
// The pictures that every field of the town asks for, whatever the episode: its ground
// chips, its standing objects with their shadows and flat marks, the fountain's water and
// the phone box's callers. Decoding these ahead leaves a field only its episode's own.

#include <string>
#include <vector>

class Tables;

namespace townpictures {

// Picture tags in a fixed order, each once.
std::vector<std::string> tags(Tables& tables);

}  // namespace townpictures
