#pragma once
// What the bake tool's tests share: a content tree of their own in a fresh directory, a way to
// write and read its files, and a run of the tool over it that keeps what it reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace bakefixture {

namespace fs = std::filesystem;

inline void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class BakeFixture : public ::testing::Test {
protected:
    // Runs the tool; returns its exit status and leaves its error output in errors_.
    int bake() {
        const fs::path tool = fs::path(MIREL_TEST_APP_DIR).parent_path() / "tools" / "mirel-bake";
        const fs::path log = root_ / "stderr.txt";
        const std::string cmd = "\"" + tool.string() + "\" --jobs 4 --content \"" + content_.string() + "\" --out \"" +
                                out_.string() + "\" >/dev/null 2>\"" + log.string() + "\"";
        const int status = std::system(cmd.c_str());
        errors_ = read(log);
        return status;
    }

    testsupport::TempDir dir_{"-bake"};
    fs::path root_ = dir_.path, content_ = root_ / "content", out_ = root_ / "out";
    std::string errors_;
};

}  // namespace bakefixture
