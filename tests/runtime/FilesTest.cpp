/*
 * Checks the file helpers on real files: whole-file copying, answers for missing paths, the
 * directory lock and the clearing of scratch files. Each test works in a TempDir of its own, which
 * is deleted when the test's scope ends, even after a failed ASSERT.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "runtime/Files.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

struct TempDir {
    // The process id and test name keep parallel runs apart. The name comes from the running test,
    // so a TempDir can be made only inside one.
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
    // The source is dated 48 hours back, so a copy that kept its time would fail the check below,
    // which asks for over an hour more.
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

TEST(Files, ADirectoryIsHeldByOneHolderUntilItLetsGo) {
    TempDir d;
    auto first = files::lockDirectory(d.path);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(*first);
    EXPECT_FALSE(files::lockDirectory(d.path).has_value()) << "a second holder is refused";
    // Another process is refused as well, and a holder that dies lets go with it.
    const pid_t child = ::fork();
    // The child reports 0 when refused. It must leave through _exit: returning would run TempDir's
    // destructor and delete the directory under the parent.
    if (child == 0) _exit(files::lockDirectory(d.path).has_value() ? 1 : 0);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The arrow resets the holder inside the optional, which releases the lock; the optional
    // itself stays filled.
    first->reset();
    EXPECT_TRUE(files::lockDirectory(d.path).has_value());
}

TEST(Files, OnlyScratchFilesOfCopiesAreCleared) {
    TempDir d;
    // A scratch name has a leading dot, some name, ".part" and then digits only to the end. Each
    // false row breaks one of these: ".part12", for example, has no name before ".part".
    const std::vector<std::pair<std::string, bool>> names = {
        {".mirelDB_BACKUP.db.part123456", true},
        {".mirelDB.db.part7", true},
        {"mirelDB.db", false},
        {"mirelDB_BACKUP.db", false},
        {".mirelDB.db.part", false},
        {"notes.part12", false},
        {".settings.part1x", false},
        {".part12", false},
    };
    for (const auto& [name, scratch] : names) ASSERT_TRUE(files::writeText(d.path / name, "x"));
    EXPECT_EQ(files::removeScratch(d.path), 2);
    for (const auto& [name, scratch] : names) EXPECT_EQ(files::exists(d.path / name), !scratch) << name;
    EXPECT_EQ(files::removeScratch(d.path / "absent"), 0);
}
