#pragma once
// The named colours that every picture source shares (content/art/palette.yaml). A source
// writes {{name}} wherever a colour goes, so one edit of the table recolours every picture.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

class Palette {
public:
    // Reads a flat map of name: "#rrggbb"; faults go to `errors` as "file:line: message".
    static Palette load(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The text with every {{name}} replaced; an unknown name is reported with its line and
    // left in place, so the caller can see the whole list of faults at once.
    [[nodiscard]] std::string apply(std::string_view text, const std::string& file,
                                    std::vector<std::string>& errors) const;

    [[nodiscard]] const std::map<std::string, std::string>& colours() const { return colours_; }
    void set(const std::string& name, const std::string& colour) { colours_[name] = colour; }

private:
    std::map<std::string, std::string> colours_;
};

}  // namespace bake
