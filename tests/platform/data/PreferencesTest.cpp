/*
 * Tests the static Preferences store on an in-memory backend and on an SQLite file in a temporary
 * directory. The store and the captured log are shared by the whole process, so the fixture closes
 * the store around a test and clears the log before it. Value tests run once per backend; the rest
 * mostly follow one path: open the file, write, reopen so that the answers must come from disk,
 * then read back. Locked, damaged and unusable files are tried as well, with checks on the
 * returned status, the values still readable and the lines logged.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

using DataTesting::ReadFile;
using DataTesting::TempDir;
using DataTesting::WriteFile;
namespace fs = std::filesystem;

// Selects the backend for a parameterized test, and gives the test instance its name further down.
enum class Store { Memory, Sqlite };

// Starts with the store closed, so a test picks its own backend or, by not opening one, checks use
// before Open().
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed before the log is cleared, so that lines logged by closing don't enter the counts
        // a test makes.
        Preferences::Close();
        Log::ClearCaptured();
    }
    // Runs before tmp_ is destroyed, so the store is closed while its directory still exists.
    void TearDown() override { Preferences::Close(); }

    // Closing first makes later reads depend on what reached the file. A failed ASSERT_TRUE
    // returns from this helper alone: the test is marked as failed but its body carries on.
    void Reopen() {
        Preferences::Close();
        Status opened = Preferences::Open(db_);
        ASSERT_TRUE(opened.ok()) << opened.error();
    }

    // Files in the temp dir other than the live database and its companions.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(tmp_.Path()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                files.push_back(entry.path());
        // Directory order is unspecified. After sorting, the moved database comes first, because
        // its name is a prefix of the same name with -wal or -shm added; the damaged-file test
        // relies on this for aside[0].
        std::sort(files.begin(), files.end());
        return files;
    }

    // Must stay above db_, whose initializer uses it: members are initialized in order of
    // declaration.
    TempDir tmp_;
    fs::path db_ = tmp_ / "preferences.db";
};

class PreferencesStoreTest : public PreferencesTest, public ::testing::WithParamInterface<Store> {
protected:
    void SetUp() override {
        // The base version closes the store, so it has to run before a backend is chosen, not
        // after.
        PreferencesTest::SetUp();
        if (GetParam() == Store::Memory)
            Preferences::UseInMemory();
        else
            Reopen();
    }
};

// Writes one key per case and reads it through all three getters; just the getter of the stored
// type may see the value. The whole float 3.0f, for example, isn't converted for GetInt, which
// gives back 7.
TEST_P(PreferencesStoreTest, ReadsBackOnlyAsTheStoredType) {
    struct Case {
        const char* name;
        std::function<void()> set;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults used for reading: 7, 1.5f and "dflt"; a mismatched type must give these back.
    const Case cases[] = {
        {"int", [] { Preferences::SetInt("k", 42); }, 42, 1.5f, "dflt"},
        {"negative int", [] { Preferences::SetInt("k", INT_MIN); }, INT_MIN, 1.5f, "dflt"},
        {"float", [] { Preferences::SetFloat("k", 0.25f); }, 7, 0.25f, "dflt"},
        {"whole float", [] { Preferences::SetFloat("k", 3.0f); }, 7, 3.0f, "dflt"},
        {"string", [] { Preferences::SetString("k", "42"); }, 7, 1.5f, "42"},
        {"empty string", [] { Preferences::SetString("k", ""); }, 7, 1.5f, ""},
        {"int over string",
         [] {
             // The second write replaces the type together with the value, so GetString falls back
             // to "dflt".
             Preferences::SetString("k", "x");
             Preferences::SetInt("k", 5);
         },
         5, 1.5f, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_TRUE(Preferences::HasKey("k"));
        EXPECT_EQ(Preferences::GetInt("k", 7), c.asInt);
        EXPECT_EQ(Preferences::GetFloat("k", 1.5f), c.asFloat);
        EXPECT_EQ(Preferences::GetString("k", "dflt"), c.asString);
        // The cases share the key "k"; without the delete, a value left by one case could be
        // mistaken for the result of the next.
        ASSERT_TRUE(Preferences::DeleteKey("k").ok());
    }
}

TEST_P(PreferencesStoreTest, MissingKeyGivesTheDefault) {
    EXPECT_FALSE(Preferences::HasKey("absent"));
    EXPECT_EQ(Preferences::GetInt("absent"), 0);
    EXPECT_EQ(Preferences::GetFloat("absent"), 0.0f);
    EXPECT_EQ(Preferences::GetString("absent"), "");
    EXPECT_EQ(Preferences::GetInt("absent", -3), -3);
    EXPECT_EQ(Preferences::GetString("absent", "fallback"), "fallback");
}

TEST_P(PreferencesStoreTest, DeleteKeyAndDeleteAll) {
    Preferences::SetInt("coins", 5);
    Preferences::SetString("name", "Ava");
    Preferences::SetFloat("volume", 0.5f);

    ASSERT_TRUE(Preferences::DeleteKey("coins").ok());
    // Deleting a key that doesn't exist counts as success, so callers needn't ask HasKey() first.
    EXPECT_TRUE(Preferences::DeleteKey("never-set").ok());
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
    EXPECT_TRUE(Preferences::HasKey("name"));

    ASSERT_TRUE(Preferences::DeleteAll().ok());
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_FALSE(Preferences::HasKey("volume"));
    // DeleteAll() empties the store but leaves it open for new writes.
    Preferences::SetInt("coins", 9);
    EXPECT_EQ(Preferences::GetInt("coins"), 9);
}

// The lambda replaces the numeric suffix of the test names with Memory or Sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStoreTest, ::testing::Values(Store::Memory, Store::Sqlite),
                         [](const auto& info) { return info.param == Store::Memory ? "Memory" : "Sqlite"; });

TEST_F(PreferencesTest, ValuesTypesAndDeletionsSurviveReopen) {
    Reopen();
    // The explicit length keeps the character after the NUL; built from the literal alone, the
    // string would stop at "a".
    const std::string withNul("a\0b", 3);
    // Pasted into SQL text, this key would end the statement and start another. It must be stored
    // as plain data.
    const std::string hostileKey = "it's\"; DROP TABLE prefs; --";
    Preferences::SetInt("max", INT_MAX);
    Preferences::SetInt("min", INT_MIN);
    // A subnormal, the lowest finite float and a fraction with no exact binary form: the exact
    // comparisons after the reopen fail if a single bit is lost in the file.
    Preferences::SetFloat("tiny", FLT_TRUE_MIN);
    Preferences::SetFloat("big", -FLT_MAX);
    Preferences::SetFloat("third", 1.0f / 3.0f);
    Preferences::SetString("unicode", "Défilé ✨ 走秀");
    Preferences::SetString("nul", withNul);
    Preferences::SetString("empty", "");
    Preferences::SetString(hostileKey, "still here");
    // Written as text, then as a float: after the reopen the float must be there and the text
    // gone.
    Preferences::SetString("retyped", "text");
    Preferences::SetFloat("retyped", 2.5f);
    Preferences::SetInt("deleted", 1);
    Preferences::DeleteKey("deleted");
    Preferences::SetInt(std::string_view(), 11);  // an empty view with no data pointer

    Reopen();
    EXPECT_EQ(Preferences::GetInt("max"), INT_MAX);
    EXPECT_EQ(Preferences::GetInt("min"), INT_MIN);
    EXPECT_EQ(Preferences::GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(Preferences::GetFloat("big"), -FLT_MAX);
    EXPECT_EQ(Preferences::GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(Preferences::GetString("unicode"), "Défilé ✨ 走秀");
    EXPECT_EQ(Preferences::GetString("nul"), withNul);
    EXPECT_EQ(Preferences::GetString("empty", "dflt"), "");
    EXPECT_EQ(Preferences::GetString(hostileKey), "still here");
    EXPECT_EQ(Preferences::GetString("retyped", "dflt"), "dflt");
    EXPECT_EQ(Preferences::GetFloat("retyped"), 2.5f);
    EXPECT_FALSE(Preferences::HasKey("deleted"));
    // A view with a null pointer and the literal "" name the same key.
    EXPECT_EQ(Preferences::GetInt(""), 11);

    // The deletion has to reach the file too, or the old keys would be back after the reopen.
    Preferences::DeleteAll();
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("max"));
    EXPECT_FALSE(Preferences::HasKey(hostileKey));
}

// Three calls on a store that was never opened produce one warning between them, and the value is
// still kept. UseInMemory() is a deliberate choice of backend, so the write after it adds no
// second warning.
TEST_F(PreferencesTest, UseBeforeOpenWarnsOnceAndKeepsValuesInMemory) {
    Preferences::SetInt("early", 3);
    EXPECT_EQ(Preferences::GetInt("early"), 3);
    EXPECT_FALSE(Preferences::HasKey("other"));
    EXPECT_EQ(Log::Count("used before Open()"), 1);

    Preferences::UseInMemory();
    Preferences::SetInt("early", 4);
    EXPECT_EQ(Log::Count("used before Open()"), 1);
}

// A second connection holding the write lock makes writes fail for real, the way a full disk would.
TEST_F(PreferencesTest, FailedWriteIsLoggedKeptInMemoryAndLaterWritesRecover) {
    Reopen();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nothing yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Status written = Preferences::SetInt("coins", 50);
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(Log::Contains("could not save 'coins'"));
    // The status reports the failure, but the new value stays readable, so the running program
    // goes on with 50.
    EXPECT_EQ(Preferences::GetInt("coins"), 50);
    EXPECT_FALSE(Preferences::DeleteKey("coins").ok());

    // Ending the transaction frees the lock, and the store's open connection can write again
    // without a reopen.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    Preferences::SetInt("coins", 60);
    EXPECT_TRUE(Preferences::SetInt("gems", 2).ok());
    Reopen();
    EXPECT_EQ(Preferences::GetInt("coins"), 60);
    EXPECT_EQ(Preferences::GetInt("gems"), 2);
}

// Runs sql on a new SQLite file and returns the file's bytes. The connection is closed before
// reading, so the main file is complete. The scratch file stays in the directory, where
// AsideFiles() passes over it because its name lacks ".damaged-".
std::string ValidDatabaseBytes(const fs::path& scratch, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadFile(scratch);
}

// Plants one kind of unusable file per case and opens the store on it. Open() must succeed with an
// empty store, and the old file must survive byte for byte under another name.
TEST_F(PreferencesTest, DamagedDatabaseIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        bool staleWal;  // leave a -wal beside it, which must travel with the file
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {"garbage", true, [] { return std::string(8192, '\x5a'); }},
        {"bad page size", false,
         [this] {
             // Bytes 16 and 17 of an SQLite header hold the page size, high byte first, so 3 and 0
             // give 3 * 256.
             std::string bytes = ValidDatabaseBytes(tmp_ / "scratch0", "CREATE TABLE t (x);");
             bytes[16] = '\x03';  // 768 bytes: not a power of two
             bytes[17] = '\x00';
             return bytes;
         }},
        {"foreign schema", false,
         [this] {
             // Readable by SQLite, yet not a preferences store, so it is put aside just like
             // garbage.
             return ValidDatabaseBytes(tmp_ / "scratch1", "CREATE TABLE scores (player TEXT, points INT);");
         }},
        {"our table without our id", true,
         [this] {
             return ValidDatabaseBytes(tmp_ / "scratch2",
                                       "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INT, value);");
         }},
        {"our id, foreign table", false,
         [this] {
             // The reverse of the case above: id and version are set, but there is no prefs table.
             return ValidDatabaseBytes(tmp_ / "scratch3",
                                       "PRAGMA application_id=1381126214; PRAGMA user_version=1;"
                                       "CREATE TABLE other (x);");
         }},
        {"corrupt pages", true,
         [this] {
             // Our own database, then every page after the header page overwritten.
             Reopen();
             // 300 values of 200 bytes are 60000 bytes, which takes the file well past offset
             // 4096, where the overwriting begins.
             for (int i = 0; i < 300; ++i)
                 Preferences::SetString("key" + std::to_string(i), std::string(200, 'v'));
             Preferences::Close();
             std::string bytes = ReadFile(db_);
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::Close();
        // The wipe follows Close() so that no open database loses its files, and comes before
        // c.bytes(), which may create files here itself.
        for (const auto& entry : fs::directory_iterator(tmp_.Path())) fs::remove_all(entry.path());
        const std::string damaged = c.bytes();
        WriteFile(db_, damaged);
        if (c.staleWal) WriteFile(fs::path(db_.string() + "-wal"), "stale wal");
        // Making the bytes may open the store too; clearing here limits the count below to lines
        // from the Open() under test.
        Log::ClearCaptured();

        ASSERT_TRUE(Preferences::Open(db_).ok());
        EXPECT_FALSE(Preferences::HasKey("key0"));

        // The file, its -wal, and the -shm SQLite made while looking at it, all under one name.
        auto aside = AsideFiles();
        // With a stale -wal there can be two files or three, depending on the -shm; without one,
        // exactly one is required below.
        ASSERT_GE(aside.size(), c.staleWal ? 2u : 1u);
        const fs::path& moved = aside[0];
        EXPECT_EQ(moved.filename().string().rfind("preferences.db.damaged-", 0), 0u) << moved;
        EXPECT_TRUE(ReadFile(moved) == damaged) << "the file was changed before it was moved aside";
        if (c.staleWal)
            EXPECT_EQ(ReadFile(moved.string() + "-wal"), "stale wal");
        else
            EXPECT_EQ(aside.size(), 1u);
        for (const auto& file : aside)
            EXPECT_TRUE(file == moved || file == moved.string() + "-wal" || file == moved.string() + "-shm")
                << file;
        EXPECT_FALSE(fs::exists(db_.string() + "-wal") && ReadFile(db_.string() + "-wal") == "stale wal");
        // Counts log lines that name both the old path and the new one. The space after db_
        // matters: the moved name begins with the same path, so without the space it would satisfy
        // both searches by itself.
        int bothNamed = 0;
        for (const auto& line : Log::Captured())
            if (line.text.find(db_.string() + " ") != std::string::npos &&
                line.text.find(moved.string()) != std::string::npos)
                ++bothNamed;
        EXPECT_EQ(bothNamed, 1);

        // The replacement is a working store.
        Preferences::SetInt("fresh", 1);
        Reopen();
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        // An unchanged list shows that the replacement was accepted on reopening and not moved
        // aside in turn.
        EXPECT_EQ(AsideFiles(), aside);
    }
}

// SQLite takes a zero-length file as a new database, so nothing may be moved and no damage
// reported.
TEST_F(PreferencesTest, EmptyFileIsTreatedAsANewDatabase) {
    WriteFile(db_, "");
    Reopen();
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_FALSE(Log::Contains("damaged"));
    Preferences::SetInt("coins", 1);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("coins"), 1);
}

TEST_F(PreferencesTest, UnusableLocationFallsBackToMemory) {
    // A regular file where the directory should be: nothing can be created, and nothing is moved.
    WriteFile(tmp_ / "blocker", "not a directory");
    // Open() returns an error, but the store goes on working in memory and the blocking file keeps
    // its contents.
    Status opened = Preferences::Open(tmp_ / "blocker" / "preferences.db");
    EXPECT_FALSE(opened.ok());
    EXPECT_TRUE(Log::Contains("keeping values in memory only"));
    EXPECT_EQ(ReadFile(tmp_ / "blocker"), "not a directory");
    Preferences::SetInt("coins", 3);
    EXPECT_EQ(Preferences::GetInt("coins"), 3);
}

}  // namespace
}  // namespace Engine
