#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Result.h"

namespace Engine {

// The data directory, claimed by one process: the path is checked, the directory is made (owner-only) when
// missing, and a lock file in it is held (flock) for as long as this object lives, so a second copy of the
// program on the same directory is refused instead of overwriting the first one's progress.
class DataDirectory {
public:
    static constexpr const char* LockFileName = "runway-rivals.lock";
    // The longest path and path component the claim accepts (Linux's PATH_MAX and NAME_MAX, less room for
    // the file names put inside).
    static constexpr size_t MaxPathLength = 4000;
    static constexpr size_t MaxComponentLength = 255;

    // Fails with a message naming the directory: an empty or over-long path, not a directory, not
    // creatable or writable, or held by another process.
    static Result<DataDirectory> Claim(const std::filesystem::path& dir);

    DataDirectory(DataDirectory&& other) noexcept;
    DataDirectory& operator=(DataDirectory&& other) noexcept;
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;
    ~DataDirectory();

    const std::filesystem::path& path() const { return path_; }

private:
    DataDirectory(std::filesystem::path path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}

    std::filesystem::path path_;
    int lockFd_ = -1;
};

}  // namespace Engine
