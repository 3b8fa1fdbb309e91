/*
 * Joins the process id, the running test's name and a tag into the path, so test programs running
 * side by side keep apart.
 */
#pragma once
// A fresh directory under the system's temporary directory, removed with its contents.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& tag = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("mirel-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x") + tag);
        // Two objects alive in one test need different tags, or the second wipes the first one's
        // files here.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace testsupport
