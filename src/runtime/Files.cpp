/*
 * Wraps std::filesystem and POSIX calls so that ordinary failures come back as false, -1 or
 * nullopt. copyOver and writeText share one path: scratchFor names a hidden file in the target's
 * directory, the caller fills it, and commit syncs it and renames it over the target.
 * removeScratch later finds leftovers by the same name pattern, so scratchFor and isScratchName
 * must change together. lockDirectory stands apart: its lock lives as long as the descriptor its
 * Handle closes.
 */
#include "runtime/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "runtime/Runtime.h"

namespace rt::files {

namespace {

constexpr const char* kScratchMark = ".part";
constexpr const char* kLockName = ".lock";

// A scratch name beside the target, unique enough for one process.
fs::path scratchFor(const fs::path& target) {
    static std::mt19937_64 gen{std::random_device{}()};
    // Staying in the target's directory keeps the later rename within one filesystem. For
    // "a/save.txt" the result looks like "a/.save.txt.part4821".
    return target.parent_path() / ("." + target.filename().string() + kScratchMark + std::to_string(gen() % 1000000));
}

// A name that scratchFor gives: ".", a name, the mark and digits only.
bool isScratchName(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return false;
    const auto mark = name.rfind(kScratchMark);
    // The mark must leave at least one character after the dot: ".a.part12" has it at 2 and
    // passes, ".part12" at 0 and fails.
    if (mark == std::string::npos || mark < 2) return false;
    const std::string digits = name.substr(mark + std::char_traits<char>::length(kScratchMark));
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
}

bool syncFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncDir(const fs::path& dir) {
    // A bare file name has an empty parent path, which means the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Moves a finished scratch file into place.
bool commit(const fs::path& scratch, const fs::path& to) {
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on a file with missing contents.
    if (!syncFile(scratch)) {
        std::error_code ec;
        fs::remove(scratch, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(scratch, to, ec);
    if (ec) {
        fs::remove(scratch, ec);
        return false;
    }
    // Makes the rename itself durable. This is best effort: the file is already in place, so a
    // failure here is not reported.
    syncDir(to.parent_path());
    return true;
}

}  // namespace

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

std::int64_t size(const fs::path& p) {
    std::error_code ec;
    // A directory or an unreadable path also gives -1, not only a missing file.
    const auto s = fs::file_size(p, ec);
    return ec ? -1 : static_cast<std::int64_t>(s);
}

std::int64_t modifiedMs(const fs::path& p) {
    std::error_code ec;
    const auto t = fs::last_write_time(p, ec);
    if (ec) return -1;
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
}

std::int64_t freeSpace(const fs::path& dir) {
    struct statvfs st {};
    if (::statvfs(dir.c_str(), &st) != 0) return -1;
    // Counts blocks open to unprivileged users: 1000 blocks of 4096 bytes give 4096000.
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

bool copyOver(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    const fs::path scratch = scratchFor(to);
    // copy_file keeps no source time on Linux; the scratch file is new, so its time is now.
    if (!fs::copy_file(from, scratch, fs::copy_options::overwrite_existing, ec) || ec) {
        fs::remove(scratch, ec);
        return false;
    }
    // Set before commit, so that the sync covers the new time too.
    fs::last_write_time(scratch, fs::file_time_type::clock::now(), ec);
    return commit(scratch, to);
}

bool remove(const fs::path& p) {
    std::error_code ec;
    // False for a path that was already absent, as well as for an error.
    return fs::remove(p, ec) && !ec;
}

bool rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    // Only the directory entry is synced here; the file's contents are not.
    if (!ec) syncDir(to.parent_path());
    return !ec;
}

bool writeText(const fs::path& p, const std::string& text) {
    const fs::path scratch = scratchFor(p);
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(scratch, ec);
            return false;
        }
    }
    return commit(scratch, p);
}

std::optional<std::string> readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file yields an empty string, not nullopt: inserting nothing sets failbit on ss,
    // whose state is not consulted.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

void readTextAsync(const fs::path& p, std::function<void(std::optional<std::string>)> done) {
    // Packaged files are small; the read itself is immediate and the completion waits
    // for the runtime, so it never runs inside the caller.
    auto text = readText(p);
    postToLoop([done = std::move(done), text = std::move(text)]() mutable { done(std::move(text)); });
}

std::optional<Handle> lockDirectory(const fs::path& dir) {
    const fs::path file = dir / kLockName;
    // Close-on-exec matters because a flock lasts while any copy of the descriptor is open; a
    // launched program would otherwise keep the directory locked.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Handle();
    // Does not wait. A second call in this same process also finds the lock held, since each open
    // gets its own lock owner.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (held) return std::nullopt;
        return Handle();
    }
    return Handle([fd] { ::close(fd); });
}

int removeScratch(const fs::path& dir) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Subdirectories are not entered, and the lock file stays because its name has no mark.
        if (!entry.is_regular_file(ec) || !isScratchName(entry.path().filename().string())) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

fs::path defaultStorageDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "mirel";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/mirel";
    return fs::current_path() / "mirel-data";
}

}  // namespace rt::files
