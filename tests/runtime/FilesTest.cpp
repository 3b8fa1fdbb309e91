#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "runtime/Files.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("mirel-files-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(Files, CopyOverReplacesWholeAndGetsAFreshTime) {
    TempDir d;
    ASSERT_TRUE(files::writeText(d.path / "a", "new contents"));
    ASSERT_TRUE(files::writeText(d.path / "b", "old"));
    std::error_code ec;
    fs::last_write_time(d.path / "a", fs::file_time_type::clock::now() - std::chrono::hours(48), ec);
    const auto before = files::modifiedMs(d.path / "a");

    ASSERT_TRUE(files::copyOver(d.path / "a", d.path / "b"));
    EXPECT_EQ(files::readText(d.path / "b"), "new contents");
    EXPECT_GT(files::modifiedMs(d.path / "b"), before + 3'600'000);
    // No scratch file is left behind.
    int count = 0;
    for (auto& e : fs::directory_iterator(d.path)) {
        (void)e;
        ++count;
    }
    EXPECT_EQ(count, 2);
}

TEST(Files, MissingFilesAnswerPlainly) {
    TempDir d;
    EXPECT_FALSE(files::exists(d.path / "none"));
    EXPECT_EQ(files::size(d.path / "none"), -1);
    EXPECT_EQ(files::modifiedMs(d.path / "none"), -1);
    EXPECT_FALSE(files::copyOver(d.path / "none", d.path / "b"));
    EXPECT_FALSE(files::exists(d.path / "b"));
    EXPECT_FALSE(files::readText(d.path / "none").has_value());
    EXPECT_GT(files::freeSpace(d.path), 0);
}
