// Pictures: every content/art/**/*.svg becomes pictures/<NAME>.png, NAME being the file's
// stem, rendered at the source's own size after the shared palette is filled in. Some
// pictures also yield toned twins by rule (the kDerived table), so those are never drawn twice.
#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "Bake.h"
#include "Palette.h"
#include "SvgRaster.h"

namespace {

struct Derivation {
    const char* prefix;         // the source picture's name starts so...
    const char* derivedPrefix;  // ...and the twin's name is this plus the rest of it
    bake::Tone tone;
};
constexpr Derivation kDerived[] = {
    {"SELECT_BMP_", "SELECT_GRAY_BMP_", bake::Tone::Gray},  // episode cards: the locked look
    {"AFTER_BMP_", "AFTER_SEPIA_BMP_", bake::Tone::Sepia},  // after-story sets: seen as memory
};

struct Output {
    std::string name;
    const Derivation* rule = nullptr;  // none for the picture itself
};

struct Source {
    std::string name;
    bake::fs::path file;
    std::vector<Output> outputs;
};

std::vector<Output> outputsOf(const std::string& name) {
    std::vector<Output> outs{{name, nullptr}};
    for (const Derivation& d : kDerived) {
        const std::string_view prefix(d.prefix);
        if (name.starts_with(prefix)) outs.push_back({d.derivedPrefix + name.substr(prefix.size()), &d});
    }
    return outs;
}

// Every source, sorted by path; a picture name made twice is a fault naming both files.
std::vector<Source> collectSources(const bake::fs::path& artDir, std::vector<std::string>& errors) {
    std::vector<bake::fs::path> files;
    std::error_code ec;
    if (!bake::fs::is_directory(artDir, ec)) return {};
    for (const auto& entry : bake::fs::recursive_directory_iterator(artDir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<Source> sources;
    std::map<std::string, bake::fs::path> owner;  // output name -> the source making it
    for (const bake::fs::path& file : files) {
        Source s{file.stem().string(), file, outputsOf(file.stem().string())};
        bool clash = false;
        for (const Output& o : s.outputs) {
            const auto [it, fresh] = owner.emplace(o.name, file);
            if (!fresh) {
                errors.push_back(
                    fmt::format("{}:0: picture {} is also made by {}", file.string(), o.name, it->second.string()));
                clash = true;
            }
        }
        if (!clash) sources.push_back(std::move(s));
    }
    return sources;
}

std::string readText(const bake::fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bake::Result bakePictures(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path artDir = ctx.content / "art";
    const bake::fs::path paletteFile = artDir / "palette.yaml";
    const bake::fs::path outDir = ctx.out / "pictures";
    std::error_code ec;
    bake::fs::create_directories(outDir, ec);

    bake::Palette palette;
    std::vector<bake::fs::path> shared;  // inputs every picture depends on
    if (bake::fs::exists(paletteFile, ec)) {
        palette = bake::Palette::load(paletteFile, r.errors);
        shared.push_back(paletteFile);
    }
    const std::vector<Source> sources = collectSources(artDir, r.errors);

    std::mutex mu;
    bake::parallelFor(static_cast<int>(sources.size()), ctx.jobs, [&](int i) {
        const Source& s = sources[static_cast<std::size_t>(i)];
        std::vector<bake::fs::path> inputs = shared;
        inputs.push_back(s.file);
        const bool stale = std::any_of(s.outputs.begin(), s.outputs.end(), [&](const Output& o) {
            return bake::outOfDate(outDir / (o.name + ".png"), inputs);
        });
        if (!stale) {
            const std::lock_guard lock(mu);
            r.skipped += static_cast<int>(s.outputs.size());
            return;
        }
        std::vector<std::string> faults;
        const std::string svg = palette.apply(readText(s.file), s.file.string(), faults);
        int built = 0;
        if (faults.empty()) {
            bake::SvgError err;
            if (const auto image = bake::renderSvg(svg, s.file, err)) {
                for (const Output& o : s.outputs) {
                    const bake::fs::path png = outDir / (o.name + ".png");
                    if (bake::writePng(o.rule ? bake::toned(*image, o.rule->tone) : *image, png))
                        ++built;
                    else
                        faults.push_back(fmt::format("{}:0: cannot write {}", s.file.string(), png.string()));
                }
            } else {
                faults.push_back(fmt::format("{}:{}: {}", s.file.string(), err.line, err.message));
            }
        }
        const std::lock_guard lock(mu);
        r.built += built;
        r.errors.insert(r.errors.end(), faults.begin(), faults.end());
    });
    std::sort(r.errors.begin(), r.errors.end());
    return r;
}

const bake::Registrar kRegistrar{{"pictures", 20, bakePictures}};

}  // namespace
