/*
 * Claims a data directory for one process. Claim checks the path, makes the directory if needed,
 * opens the lock file and tries to lock it without waiting. The open descriptor then belongs to
 * the returned object, and moving that object hands the descriptor on, so one owner closes it and
 * thereby ends the claim.
 */
#include "platform/app/DataDirectory.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace fs = std::filesystem;

namespace Engine {

Result<DataDirectory> DataDirectory::Claim(const fs::path& dir) {
    using R = Result<DataDirectory>;
    const std::string text = dir.string();
    if (text.empty()) return R::Fail("the data directory is an empty path");
    if (text.size() > MaxPathLength)
        return R::Fail(fmt::format("the data directory path is too long ({} characters, at most {})",
                                   text.size(), MaxPathLength));
    for (const auto& component : dir)
        if (component.string().size() > MaxComponentLength)
            return R::Fail(
                fmt::format("the data directory path is too long (a name of {} characters, at most {})",
                            component.string().size(), MaxComponentLength));

    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) return R::Fail(fmt::format("{} is not a directory", text));
    } else {
        // Made for this program alone: progress and logs are nobody else's business, whatever the umask.
        fs::create_directories(dir, ec);
        if (ec) return R::Fail(fmt::format("cannot create the data directory {}: {}", text, ec.message()));
        // Reached just for a new directory; one that already existed keeps its permissions.
        fs::permissions(dir, fs::perms::owner_all, ec);
    }

    const fs::path lockFile = dir / LockFileName;
    // O_CLOEXEC keeps the descriptor out of programs started from here. An inherited copy would
    // share the lock and hold it even after this object had closed its own.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return R::Fail(fmt::format("cannot use {} as the data directory: {} cannot be written ({})", text,
                                   lockFile.string(), std::strerror(errno)));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(fd);
        // The lock belongs to the open file, not to the process, so a second Claim on the same
        // directory within one process ends here as well.
        if (error == EWOULDBLOCK)
            return R::Fail(
                fmt::format("{} is in use by another copy of the game (it holds {}); one copy per data "
                            "directory",
                            text, lockFile.string()));
        return R::Fail(fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(error)));
    }
    return R::Ok(DataDirectory(dir, fd));
}

// The -1 marks the source as holding nothing, so its destructor doesn't close the descriptor that
// has moved.
DataDirectory::DataDirectory(DataDirectory&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(std::exchange(other.lockFd_, -1)) {}

DataDirectory& DataDirectory::operator=(DataDirectory&& other) noexcept {
    if (this != &other) {
        // The claim held so far ends before the other is taken over. Without the self-check,
        // assigning an object to itself would close its own lock.
        if (lockFd_ >= 0) ::close(lockFd_);
        path_ = std::move(other.path_);
        lockFd_ = std::exchange(other.lockFd_, -1);
    }
    return *this;
}

// Closing the descriptor releases the lock; the file stays, so no other process ever locks a different file.
DataDirectory::~DataDirectory() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace Engine
