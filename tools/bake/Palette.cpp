/*
 * Reads named colours from a YAML map and puts them into picture text where {{name}} stands.
 * Palette::load admits a value only if isColour accepts it and fills colours_, which apply then
 * looks names up in. A bad colour or an unknown name does not stop the work: it adds a fault to
 * the caller's list and the rest goes on.
 */
#include "Palette.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>

namespace bake {

namespace {

bool isColour(const std::string& v) {
    // The lengths count the '#', so #rrggbb and the short #rgb both pass. Testing them first also
    // keeps v[0] from being read on an empty string.
    if (v.size() != 7 && v.size() != 4) return false;
    if (v[0] != '#') return false;
    return std::all_of(v.begin() + 1, v.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

Palette Palette::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    Palette p;
    const std::string name = file.string();
    YAML::Node root;
    try {
        root = YAML::LoadFile(name);
    } catch (const YAML::Exception& e) {
        errors.push_back(fmt::format("{}:{}: {}", name, e.mark.line + 1, e.msg));
        return p;
    }
    // An empty file parses to a null node and is refused here too.
    if (!root.IsMap()) {
        errors.push_back(fmt::format("{}:1: the palette is a map of name: \"#rrggbb\"", name));
        return p;
    }
    for (const auto& entry : root) {
        const int line = entry.first.Mark().line + 1;
        const auto key = entry.first.as<std::string>();
        if (!entry.second.IsScalar() || !isColour(entry.second.as<std::string>())) {
            errors.push_back(fmt::format("{}:{}: colour '{}' is not of the form #rrggbb", name, line, key));
            continue;
        }
        p.colours_[key] = entry.second.as<std::string>();
    }
    return p;
}

std::string Palette::apply(std::string_view text, const std::string& file, std::vector<std::string>& errors) const {
    std::string out;
    out.reserve(text.size());
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        // A "{{" with no "}}" after it falls through and is copied as plain text. In "a{{ink}}b",
        // i is 1 and close is 6, so the key is the 3 characters from 3 and reading resumes at 8.
        if (text.compare(i, 2, "{{") == 0) {
            const std::size_t close = text.find("}}", i + 2);
            if (close != std::string_view::npos) {
                const std::string key(text.substr(i + 2, close - i - 2));
                if (const auto it = colours_.find(key); it != colours_.end()) {
                    out += it->second;
                } else {
                    errors.push_back(fmt::format("{}:{}: unknown palette colour '{}'", file, line, key));
                    out.append(text.substr(i, close + 2 - i));
                }
                i = close + 2;
                continue;
            }
        }
        if (text[i] == '\n') ++line;
        out += text[i++];
    }
    return out;
}

}  // namespace bake
