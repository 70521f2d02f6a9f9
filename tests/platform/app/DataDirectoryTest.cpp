/*
 * Exercises DataDirectory::Claim: exclusive use of a directory through a lock file, owner-only
 * permissions on what it creates, and refusal with a readable reason when a path can't serve. Each
 * test works in its own TempDir. The claim's result holds the lock, so its scope decides when the
 * directory is free again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/app/DataDirectory.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using DataTesting::TempDir;
using DataTesting::WriteFile;

// Permission bits only. A failed stat gives 07777, which no mode masked with 0777 can equal, so a
// missing path fails the comparison.
mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 07777;
}

// One process per data directory: the second claim is refused while the first holds it, and succeeds once it
// is released. Each open of the lock file is its own claim, so this holds within one process as well.
TEST(DataDirectoryTest, SecondClaimIsRefusedUntilTheFirstIsReleased) {
    TempDir tmp;
    const fs::path dir = tmp / "data";
    {
        auto first = DataDirectory::Claim(dir);
        ASSERT_TRUE(first.ok()) << first.error();
        auto second = DataDirectory::Claim(dir);
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find("in use by another copy"), std::string::npos) << second.error();
        EXPECT_NE(second.error().find(dir.string()), std::string::npos) << second.error();
    }
    EXPECT_TRUE(DataDirectory::Claim(dir).ok());
}

TEST(DataDirectoryTest, NewDirectoryAndLockAreOwnerOnlyWhateverTheUmask) {
    TempDir tmp;
    // The umask belongs to the whole process, so it is put back before an assertion can leave the
    // test. At 0 it masks nothing, so 0700 and 0600 must come from Claim itself.
    const mode_t old = umask(0);
    const fs::path dir = tmp / "made" / "data";
    auto claimed = DataDirectory::Claim(dir);
    umask(old);
    ASSERT_TRUE(claimed.ok()) << claimed.error();
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(dir / DataDirectory::LockFileName), 0600u);
}

TEST(DataDirectoryTest, UnusablePathsAreRefusedWithAReason) {
    TempDir tmp;
    WriteFile(tmp / "a-file", "x");
    // Linux usually allows 255 bytes in a name and 4096 in a path; 300 and 4100 characters go past
    // those limits.
    const struct {
        const char* name;
        fs::path path;
        const char* reason;
    } cases[] = {
        {"empty", fs::path(), "empty path"},
        {"a file", tmp / "a-file", "not a directory"},
        {"inside a file", tmp / "a-file" / "data", "cannot create"},
        {"over-long name", tmp / std::string(300, 'd'), "too long"},
        {"over-long path", fs::path("/tmp") / std::string(4100, 'd'), "too long"},
        {"/proc", "/proc", "cannot be written"},
        {"inside /proc", "/proc/runway-rivals", "cannot create"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto claimed = DataDirectory::Claim(c.path);
        ASSERT_FALSE(claimed.ok());
        EXPECT_NE(claimed.error().find(c.reason), std::string::npos) << claimed.error();
    }
}

}  // namespace
}  // namespace Engine
