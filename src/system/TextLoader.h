#pragma once
// One data file of the package's textfile/ directory, read once at creation and kept
// for the whole run. Line ends become single carriage returns and blank space around
// the whole text goes, so that every file parses the same whatever wrote it.

#include <filesystem>
#include <stdexcept>
#include <string>

// A data file the game cannot run without is missing or unreadable.
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TextLoader {
public:
    // Reads `dir`/`fileName` now; throws DataFileError naming the file when it can't.
    TextLoader(std::string fileName, const std::filesystem::path& dir);

    const std::string fileName;
    std::string loadText;
    int loadFlg = 0;

    [[nodiscard]] const std::string& getText() const;
    static std::string normalise(std::string text);
};
