/*
 * Gathers a kit's table, parts and palette into one struct at the start of a step and turns the
 * composed sheet and jobs into a result at its end; the caller's `errors` list links the two
 * halves.
 */
#include "KitTable.h"

#include <fmt/core.h>

namespace bake::kit {

std::optional<KitTable> loadKitTable(const Context& ctx, const fs::path& table, const fs::path& parts,
                                     std::vector<std::string>& errors) {
    std::error_code ec;
    // Tested before anything else is read, so an absent kit adds no palette or parts faults.
    if (!fs::exists(table, ec)) return std::nullopt;
    KitTable kit;
    const fs::path paletteFile = ctx.content / "art" / "palette.yaml";
    // Without this file the palette stays empty and no fault is recorded here.
    if (fs::exists(paletteFile, ec)) kit.palette = Palette::load(paletteFile, errors);
    kit.book = PartBook::load(parts, errors);
    try {
        kit.root = YAML::LoadFile(table.string());
    } catch (const YAML::Exception& e) {
        errors.push_back(fmt::format("{}:{}: {}", table.string(), e.mark.line + 1, e.msg));
        return std::nullopt;
    }
    return kit;
}

Result finishKit(const Context& ctx, const std::string& sheetName, const std::vector<SheetRow>& sheet,
                 const std::vector<Job>& jobs, const Palette& palette, const std::string& stampName,
                 const std::vector<std::string>& errors) {
    writeSheet(ctx, sheetName, sheet);
    Result made = renderAll(ctx, jobs, palette, stampName);
    made.errors.insert(made.errors.begin(), errors.begin(), errors.end());
    return made;
}

}  // namespace bake::kit
