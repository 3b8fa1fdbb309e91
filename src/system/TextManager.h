#pragma once
// The texts of the nine data files, by file name. Files are read when they are added,
// at start-up, so that every table can be parsed before the first scene starts.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "system/TextLoader.h"

class TextManager {
public:
    // The nine files, in the order start-up adds them.
    static constexpr const char* FILES[] = {"stageData.txt", "scenarioData.txt", "hintData.txt",
                                            "mapData.txt",   "warpData.txt",     "mobData.txt",
                                            "itemData.txt",  "questData.txt",    "colorData.txt"};

    // `dir` holds the files (the package's textfile/ directory).
    explicit TextManager(std::filesystem::path dir);
    // Reads the file now and registers it, replacing an earlier loader of that name.
    // Throws DataFileError when it is missing or unreadable.
    void addFile(const std::string& fileName);
    // Adds the nine files; the first that fails throws.
    void addAll();
    [[nodiscard]] std::string getLoadText(const std::string& fileName) const;

    std::map<std::string, std::unique_ptr<TextLoader>> textLoaderArr;

private:
    std::filesystem::path dir_;
};
