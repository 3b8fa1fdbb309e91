#pragma once
// How a kit's step begins and ends, the same for figures and the town: read its table, its
// book of parts and the palette; at the end, write the contact sheet and render the pictures.

#include <yaml-cpp/yaml.h>

#include <optional>
#include <string>
#include <vector>

#include "Kit.h"

namespace bake::kit {

struct KitTable {
    Palette palette;
    PartBook book;
    YAML::Node root;
};

// Nothing when the table file is missing (the content has no such kit) or unreadable (a
// fault in `errors`). Faults in the palette or the parts are reported and the rest is kept.
std::optional<KitTable> loadKitTable(const Context& ctx, const fs::path& table, const fs::path& parts,
                                     std::vector<std::string>& errors);

// The sheet, then the pictures; the faults found while composing come first in the result.
Result finishKit(const Context& ctx, const std::string& sheetName, const std::vector<SheetRow>& sheet,
                 const std::vector<Job>& jobs, const Palette& palette, const std::string& stampName,
                 const std::vector<std::string>& errors);

}  // namespace bake::kit
