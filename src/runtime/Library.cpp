#include "runtime/Library.h"

#include <algorithm>
#include <system_error>

#include "runtime/Files.h"

namespace rt {

namespace fs = std::filesystem;

Library::Library(fs::path appDir) : appDir_(std::move(appDir)) {}

std::vector<std::string> Library::loadClips() {
    std::vector<std::string> faults;
    const fs::path dir = appDir_ / "clips";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return faults;

    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".yaml") files.push_back(e.path());
    std::sort(files.begin(), files.end());  // the same order on every machine

    for (const auto& file : files) {
        std::vector<ClipParseError> errors;
        const auto text = files::readText(file);
        if (!text) {
            faults.push_back(file.filename().string() + ":0: cannot be read");
            continue;
        }
        for (auto& s : parseClipFile(*text, file.filename().string(), errors)) {
            if (symbols_.count(s->name)) {
                faults.push_back(ClipParseError{
                    file.filename().string(), 0,
                    "symbol \"" + s->name + "\" is defined twice (also in " + symbols_[s->name]->source + ")"}
                                     .text());
                continue;
            }
            addSymbol(std::move(s));
        }
        for (const auto& e : errors) faults.push_back(e.text());
    }
    return faults;
}

bool Library::hasPicture(const std::string& name) const {
    if (shared_.count(name)) return true;
    std::error_code ec;
    return fs::is_regular_file(appDir_ / "pictures" / (name + ".png"), ec);
}

BitmapDataPtr Library::loadPicture(const std::string& name) const {
    if (name.empty()) return nullptr;
    return BitmapData::loadPng((appDir_ / "pictures" / (name + ".png")).string());
}

BitmapDataPtr Library::picture(const std::string& name) {
    // A shared picture that someone disposed is decoded again rather than handed out empty.
    if (auto it = shared_.find(name); it != shared_.end() && !it->second->disposed()) return it->second;
    auto pic = loadPicture(name);
    if (pic) shared_[name] = pic;
    return pic;
}

std::shared_ptr<const ClipSymbol> Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second;
}

ClipPtr Library::createClip(const std::string& name) {
    auto s = symbol(name);
    if (!s) return nullptr;
    return std::make_shared<MovieClip>(std::move(s), this);
}

void Library::addSymbol(std::shared_ptr<ClipSymbol> s) {
    if (!s) return;
    symbols_[s->name] = std::move(s);
}

}  // namespace rt
