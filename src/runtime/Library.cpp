/*
 * Finds clip symbols and pictures of the app package by name and builds clips from them. Symbols
 * are either parsed up front by loadClips or listed by indexClips, in which case symbol() parses a
 * file the first time one of its names is wanted. Both ways go through readClipFile, which moves
 * names from unread_ to symbols_. Faults are returned as text when loading up front, but become a
 * PackageError when a lazy read meets them.
 */
#include "runtime/Library.h"

#include <algorithm>
#include <system_error>

#include "runtime/Files.h"
#include "runtime/Runtime.h"

namespace rt {

namespace fs = std::filesystem;

Library::Library(fs::path appDir) : appDir_(std::move(appDir)) {}

std::vector<std::string> Library::readClipFile(const fs::path& file) const {
    std::vector<std::string> faults;
    std::vector<ClipParseError> errors;
    const auto text = files::readText(file);
    if (!text) return {file.filename().string() + ":0: cannot be read"};
    for (auto& s : parseClipFile(*text, file.filename().string(), errors)) {
        // Any symbol met here is no longer pending, including others that share the file with the
        // one requested.
        unread_.erase(s->name);
        // The first definition stays and the later one is reported, so the order in which files
        // are read decides which wins.
        if (symbols_.count(s->name)) {
            faults.push_back(ClipParseError{
                file.filename().string(), 0,
                "symbol \"" + s->name + "\" is defined twice (also in " + symbols_[s->name]->source + ")"}
                                 .text());
            continue;
        }
        symbols_[s->name] = std::move(s);
    }
    for (const auto& e : errors) faults.push_back(e.text());
    return faults;
}

std::vector<std::string> Library::loadClips() {
    std::vector<std::string> faults;
    const fs::path dir = appDir_ / "clips";
    std::error_code ec;
    // A package with no clip directory is not a fault.
    if (!fs::is_directory(dir, ec)) return faults;

    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".yaml") files.push_back(e.path());
    std::sort(files.begin(), files.end());  // the same order on every machine
    // Every file is about to be parsed, so index entries have no further use.
    unread_.clear();
    for (const auto& file : files)
        for (auto& f : readClipFile(file)) faults.push_back(std::move(f));
    return faults;
}

std::vector<std::string> Library::indexClips() {
    const auto text = files::readText(appDir_ / "clips" / kClipIndex);
    // Without an index everything is parsed now; with one, faults in the clips surface only when
    // symbol() reads them.
    if (!text) return loadClips();
    std::size_t at = 0;
    while (at < text->size()) {
        // The last line may lack its newline: find then gives npos, which min turns into the
        // text's size.
        const std::size_t end = std::min(text->find('\n', at), text->size());
        const std::string line = text->substr(at, end - at);
        at = end + 1;
        // The first space splits the line: "hero a.yaml" maps hero to a.yaml. File names may hold
        // spaces, symbol names may not.
        const auto space = line.find(' ');
        if (space == std::string::npos || space == 0) continue;
        const std::string file = line.substr(space + 1);
        // The index names files of the clip directory only.
        if (file.empty() || file.find('/') != std::string::npos || file == "..") continue;
        if (!symbols_.count(line.substr(0, space))) unread_[line.substr(0, space)] = file;
    }
    return {};
}

bool Library::hasPicture(const std::string& name) const {
    // Neither check decodes anything, so true does not promise a readable image.
    if (shared_.count(name)) return true;
    std::error_code ec;
    return fs::is_regular_file(appDir_ / "pictures" / (name + ".png"), ec);
}

// Neither consults nor fills shared_, unlike picture().
BitmapDataPtr Library::loadPicture(const std::string& name) const {
    if (name.empty()) return nullptr;
    return BitmapData::loadPng((appDir_ / "pictures" / (name + ".png")).string());
}

BitmapDataPtr Library::picture(const std::string& name) {
    // A shared picture that someone disposed is decoded again rather than handed out empty.
    if (auto it = shared_.find(name); it != shared_.end() && !it->second->disposed()) return it->second;
    // Decoded when first drawn: a clip built hidden costs nothing until it shows.
    auto pic = name.empty() ? nullptr : BitmapData::openPng((appDir_ / "pictures" / (name + ".png")).string());
    // A failure is not remembered, so the next request tries the file again.
    if (pic) shared_[name] = pic;
    return pic;
}

std::shared_ptr<const ClipSymbol> Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    if (it != symbols_.end()) return it->second;
    const auto unread = unread_.find(name);
    if (unread == unread_.end()) return nullptr;
    // Copied, because readClipFile erases entries from unread_ and may destroy the one this
    // iterator points to.
    const std::string file = unread->second;
    // The index was made with the package: a file that no longer reads as it did is
    // damaged, and a game without its clip could only show a black screen.
    const auto faults = readClipFile(appDir_ / "clips" / file);
    for (const std::string& fault : faults) logLine("clips: " + fault);
    if (!faults.empty()) throw PackageError("the app package is damaged: clips/" + faults.front());
    // Usually erased already; this matters when the file lacks the symbol, so that later lookups
    // return null instead of reading it again.
    unread_.erase(name);
    it = symbols_.find(name);
    if (it == symbols_.end())
        throw PackageError("the app package is damaged: clips/" + file + " has no symbol \"" + name + "\"");
    return it->second;
}

ClipPtr Library::createClip(const std::string& name) {
    auto s = symbol(name);
    if (!s) return nullptr;
    // The clip receives a plain pointer to this library, which does not keep the library alive.
    return std::make_shared<MovieClip>(std::move(s), this);
}

void Library::addSymbol(std::shared_ptr<ClipSymbol> s) {
    if (!s) return;
    // Replaces any symbol of the same name without a report, and takes precedence over an index
    // entry because symbol() looks in symbols_ first.
    symbols_[s->name] = std::move(s);
}

}  // namespace rt
