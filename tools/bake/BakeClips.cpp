// Clips: every content/clips/**/*.yaml is read as the game will read it and copied into
// clips/. A clip naming a picture the bake did not make, or a symbol no clip file defines,
// fails here with its file and line instead of showing an empty spot in the game; so does a
// popup's clip without a label its popup acts on (pop/PopLabels.h).
#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Bake.h"
#include "pop/PopLabels.h"
#include "runtime/ClipData.h"
#include "runtime/Library.h"

namespace {

struct ClipFile {
    bake::fs::path file;
    std::vector<std::shared_ptr<rt::ClipSymbol>> symbols;
    bool clean = true;
};

std::string readText(const bake::fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<bake::fs::path> clipSources(const bake::fs::path& dir) {
    std::vector<bake::fs::path> files;
    std::error_code ec;
    if (!bake::fs::is_directory(dir, ec)) return files;
    for (const auto& entry : bake::fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The line that starts the symbol's block, for the message.
int symbolLine(const std::string& text, const std::string& symbol) {
    const std::string head = "symbol: " + symbol;
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (std::string_view(text).substr(at, end - at) == head) return line;
        at = end + 1;
        ++line;
    }
    return 0;
}

// Every label a popup acts on must be in its clip.
void checkPopLabels(std::vector<ClipFile>& files, bake::Result& r) {
    for (const pop::ClipLabels& need : pop::kClipLabels)
        for (ClipFile& cf : files)
            for (const auto& s : cf.symbols) {
                if (s->name != need.symbol) continue;
                for (std::string_view label : need.labels) {
                    if (label.empty() || s->labels.contains(std::string(label))) continue;
                    r.errors.push_back(fmt::format("{}:{}: clip {} has no label {}, which its code acts on",
                                                   cf.file.string(), symbolLine(readText(cf.file), s->name), s->name,
                                                   label));
                    cf.clean = false;
                }
            }
}

bake::Result bakeClips(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path outDir = ctx.out / "clips";
    const bake::fs::path pictureDir = ctx.out / "pictures";
    std::error_code ec;
    bake::fs::create_directories(outDir, ec);

    std::vector<ClipFile> files;
    std::map<std::string, bake::fs::path> symbolFile;  // symbol -> file defining it
    std::map<std::string, bake::fs::path> outName;     // copied file name -> source
    for (const bake::fs::path& file : clipSources(ctx.content / "clips")) {
        ClipFile cf{file, {}, true};
        std::vector<rt::ClipParseError> faults;
        cf.symbols = rt::parseClipFile(readText(file), file.string(), faults);
        for (const rt::ClipParseError& f : faults) r.errors.push_back(f.text());
        cf.clean = faults.empty();
        if (const auto [it, fresh] = outName.emplace(file.filename().string(), file); !fresh) {
            r.errors.push_back(
                fmt::format("{}:0: clip file name is also used by {}", file.string(), it->second.string()));
            cf.clean = false;
        }
        for (const auto& s : cf.symbols)
            if (const auto [it, fresh] = symbolFile.emplace(s->name, file); !fresh) {
                r.errors.push_back(
                    fmt::format("{}:0: clip {} is also defined in {}", file.string(), s->name, it->second.string()));
                cf.clean = false;
            }
        files.push_back(std::move(cf));
    }
    checkPopLabels(files, r);

    for (ClipFile& cf : files) {
        for (const auto& s : cf.symbols)
            for (const rt::Layer& layer : s->layers)
                for (const rt::KeyFrame& key : layer.keys) {
                    if (key.picture && !bake::fs::exists(pictureDir / (*key.picture + ".png"), ec)) {
                        r.errors.push_back(fmt::format("{}:{}: picture {} is not among the pictures", cf.file.string(),
                                                       key.line, *key.picture));
                        cf.clean = false;
                    }
                    if (key.clip && !symbolFile.contains(*key.clip)) {
                        r.errors.push_back(fmt::format("{}:{}: clip {} is not defined in any clip file",
                                                       cf.file.string(), key.line, *key.clip));
                        cf.clean = false;
                    }
                }
        const bake::fs::path out = outDir / cf.file.filename();
        if (!cf.clean) {
            bake::fs::remove(out, ec);  // a faulty clip must not linger from an earlier bake
            continue;
        }
        if (!bake::outOfDate(out, {cf.file})) {
            ++r.skipped;
            continue;
        }
        bake::fs::copy_file(cf.file, out, bake::fs::copy_options::overwrite_existing, ec);
        if (ec)
            r.errors.push_back(fmt::format("{}:0: cannot copy: {}", cf.file.string(), ec.message()));
        else
            ++r.built;
    }

    // Which file holds each symbol, so that the game reads a clip file only when it first
    // makes one of its clips. Written only for a clean set, since the game trusts it.
    const bake::fs::path index = outDir / rt::Library::kClipIndex;
    if (!r.errors.empty()) {
        bake::fs::remove(index, ec);
        return r;
    }
    std::string text;
    for (const auto& [symbol, file] : symbolFile) text += symbol + ' ' + file.filename().string() + '\n';
    if (bake::writeIfChanged(index, text) == bake::WriteOutcome::Failed)
        r.errors.push_back(fmt::format("{}:0: cannot write the clip index", index.string()));
    return r;
}

const bake::Registrar kRegistrar{{"clips", 30, bakeClips}};

}  // namespace
