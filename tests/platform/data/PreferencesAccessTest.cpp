#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "platform/data/PreferencesBackend.h"
#include "tests/platform/data/KillTesting.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

using DataTesting::ReadFile;
using DataTesting::TempDir;
using DataTesting::WriteFile;
namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

// Runs `body` in a child as an unprivileged user (root ignores file modes, so the test drops to nobody when
// it runs as root) and returns its exit code; 100 means the child could not change user.
int RunUnprivileged(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

std::vector<fs::path> DamagedFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            files.push_back(entry.path());
    return files;
}

// Commits one transaction, then writes inside another until it is killed.
[[noreturn]] void WriteInAnOpenTransaction(int ackFd, const std::string& db) {
    if (!Preferences::Open(db).ok()) _exit(2);
    {
        Preferences::Transaction committed;
        Preferences::SetInt("kept1", 1);
        Preferences::SetInt("kept2", 2);
    }
    Preferences::Transaction open;
    for (int i = 1;; ++i) {
        Preferences::SetInt("lost" + std::to_string(i % 50), i);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}
const bool openTransactionRegistered =
    DataTesting::RegisterChildRole("preferences-open-transaction", WriteInAnOpenTransaction);

class PreferencesAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::Close();
        Log::ClearCaptured();
        fs::permissions(tmp_.Path(), fs::perms::all);
    }
    void TearDown() override {
        Preferences::Close();
        Preferences::UseInMemory();
    }
    // A real store with one value, left owned by the test's user with the given mode.
    void MakeStore(fs::perms mode) {
        ASSERT_TRUE(Preferences::Open(db_).ok());
        Preferences::SetInt("levelId", 12);
        Preferences::Close();
        for (const char* companion : {"-wal", "-shm"}) fs::remove(db_.string() + companion);
        fs::permissions(db_, mode);
    }

    TempDir tmp_;
    fs::path db_ = tmp_ / "preferences.db";
};

// A store this user may not open or may only read is a clear error naming the file; it is not damage, so
// nothing is moved aside and the progress in it is still there for the user who may open it.
TEST_F(PreferencesAccessTest, PermissionOrReadOnlyIsAnErrorNotDamage) {
    struct Case {
        const char* name;
        fs::perms mode;
        const char* reason;
    };
    const Case cases[] = {
        {"no access", fs::perms::none, "permission denied"},
        {"owner only (another user's umask 077)", fs::perms::owner_read | fs::perms::owner_write,
         "permission denied"},
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(tmp_.Path())) fs::remove_all(entry.path());
        MakeStore(c.mode);
        const std::string before = ReadFile(db_);
        const int code = RunUnprivileged([&] {
            Log::ClearCaptured();
            Status opened = Preferences::Open(db_);
            if (opened.ok()) return 1;
            if (opened.error().find(db_.string()) == std::string::npos) return 2;
            if (opened.error().find(c.reason) == std::string::npos) return 3;
            if (Log::Contains("damaged")) return 4;
            return 0;
        });
        ASSERT_NE(code, 100) << "could not run as an unprivileged user";
        EXPECT_EQ(code, 0) << "1: opened, 2: file not named, 3: reason not '" << c.reason
                           << "', 4: called damaged";
        EXPECT_TRUE(DamagedFiles(tmp_.Path()).empty());
        ASSERT_TRUE(fs::exists(db_));
        EXPECT_TRUE(ReadFile(db_) == before) << "the store was changed";
        fs::permissions(db_, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(Preferences::Open(db_).ok());
        EXPECT_EQ(Preferences::GetInt("levelId"), 12);
        Preferences::Close();
    }
}

TEST_F(PreferencesAccessTest, ZeroLengthStoreIsLoggedAsFoundEmpty) {
    WriteFile(db_, "");
    ASSERT_TRUE(Preferences::Open(db_).ok());
    EXPECT_TRUE(Log::Contains("found empty"));
    EXPECT_TRUE(DamagedFiles(tmp_.Path()).empty());
    Log::ClearCaptured();
    Preferences::SetInt("coins", 1);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(db_).ok());
    EXPECT_FALSE(Log::Contains("found empty"));
}

// The store holds the player's progress: whatever the umask, only the user may read it.
TEST_F(PreferencesAccessTest, NewStoreAndItsCompanionsAreOwnerOnly) {
    const mode_t old = umask(022);
    ASSERT_TRUE(Preferences::Open(db_).ok());
    Preferences::SetInt("coins", 1);
    for (const std::string& file : {db_.string(), db_.string() + "-wal", db_.string() + "-shm"}) {
        SCOPED_TRACE(file);
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    Preferences::Close();
    umask(old);
}

// Records every call, so a test can see which writes share one commit.
class RecordingBackend : public PreferencesBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    PreferenceMap LoadAll() override { return {}; }
    Status Write(std::string_view key, const PreferenceValue&) override {
        calls_.push_back("write " + std::string(key));
        return Status::Ok();
    }
    Status Delete(std::string_view key) override {
        calls_.push_back("delete " + std::string(key));
        return Status::Ok();
    }
    Status DeleteAll() override { return Status::Ok(); }
    Status Begin() override {
        calls_.push_back("begin");
        return Status::Ok();
    }
    Status Commit() override {
        calls_.push_back("commit");
        return Status::Ok();
    }
    std::string Describe() const override { return "recording"; }

private:
    std::vector<std::string>& calls_;
};

TEST_F(PreferencesAccessTest, NestedTransactionsCommitOnceAtTheOutermostEnd) {
    std::vector<std::string> calls;
    Preferences::UseBackend(std::make_unique<RecordingBackend>(calls));
    {
        Preferences::Transaction outer;
        Preferences::SetInt("a", 1);
        {
            Preferences::Transaction inner;
            Preferences::SetInt("b", 2);
        }
        Preferences::SetInt("c", 3);
    }
    Preferences::SetInt("d", 4);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"begin", "write a", "write b", "write c", "commit", "write d"}));
    EXPECT_EQ(Preferences::GetInt("c"), 3);
}

// Writes inside a transaction that never commits (the process dies first) leave no trace; a committed one
// survives whole.
TEST_F(PreferencesAccessTest, KilledTransactionLeavesNothingAndACommittedOneSurvivesWhole) {
    ASSERT_TRUE(Preferences::Open(db_).ok());
    Preferences::SetInt("before", 1);
    Preferences::Close();
    const DataTesting::KilledChild child = DataTesting::RunUntilKilled(
        "preferences-open-transaction", db_.string(), 0, [](int lastAck) { return lastAck < 200; });
    ASSERT_TRUE(child.killed());
    ASSERT_TRUE(Preferences::Open(db_).ok());
    EXPECT_FALSE(Log::Contains("damaged"));
    EXPECT_EQ(Preferences::GetInt("before"), 1);
    EXPECT_EQ(Preferences::GetInt("kept1"), 1);
    EXPECT_EQ(Preferences::GetInt("kept2"), 2);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(Preferences::HasKey("lost" + std::to_string(i))) << i;
}

}  // namespace
}  // namespace Engine
