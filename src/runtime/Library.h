#pragma once
// The app package's named assets: pictures (pictures/<NAME>.png), clip symbols
// (clips/*.yaml) and fonts (fonts/). A missing name is an answer, never an error.

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/ClipData.h"
#include "runtime/MovieClip.h"

namespace rt {

// A file of the app package that the game cannot do without is missing or damaged; the
// run ends with this line ("clips/Title.yaml:3: ...").
struct PackageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Library {
public:
    explicit Library(std::filesystem::path appDir);

    // Reads every clip file; faults are returned as "file:line: message" texts.
    std::vector<std::string> loadClips();
    // Reads the package's index of which file holds which symbol, so that a clip file is
    // read only when a clip of it is first asked for; without an index, reads every file.
    std::vector<std::string> indexClips();
    static constexpr const char* kClipIndex = "index.txt";

    [[nodiscard]] const std::filesystem::path& appDir() const { return appDir_; }
    [[nodiscard]] bool hasPicture(const std::string& name) const;
    // A new decode of the named picture each call (callers cache what they share); null when absent.
    [[nodiscard]] BitmapDataPtr loadPicture(const std::string& name) const;
    // The library's own shared copy, kept for the run: its size is known at once, its pixels
    // are decoded when it is first drawn.
    [[nodiscard]] BitmapDataPtr picture(const std::string& name);

    // Null for a name no clip file holds. Throws PackageError when the file the index
    // names for it cannot be read, is damaged, or does not hold it.
    [[nodiscard]] std::shared_ptr<const ClipSymbol> symbol(const std::string& name) const;
    // A new clip of the named symbol; null when there is none.
    [[nodiscard]] ClipPtr createClip(const std::string& name);
    void addSymbol(std::shared_ptr<ClipSymbol> s);  // for tests and code-made symbols

private:
    // The symbols of one clip file, added to the library; faults as for loadClips().
    std::vector<std::string> readClipFile(const std::filesystem::path& file) const;

    std::filesystem::path appDir_;
    mutable std::map<std::string, std::shared_ptr<const ClipSymbol>> symbols_;
    mutable std::map<std::string, std::string> unread_;  // symbol -> clip file not read yet
    std::map<std::string, BitmapDataPtr> shared_;
};

}  // namespace rt
