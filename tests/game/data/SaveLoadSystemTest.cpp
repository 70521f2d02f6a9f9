/*
 * Exercises the path of a player record to and from the preferences. Save turns the record into
 * JSON, enciphers it through Hasher and stores the text under SaveKey; Load goes the other way and
 * falls back to a new record when there is nothing usable. A value that cannot be read is first
 * copied to a backup key and reported in the log, whereas a stored null is replaced silently. Both
 * directions depend on cipher settings, so the fixture loads them before each test, and one test
 * takes them away again.
 */
#include <gtest/gtest.h>

#include "game/data/Hasher.h"
#include "game/data/SaveLoadSystem.h"
#include "platform/data/Crypto.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Data::SaveLoadSystem;
using Core::Models::Player;
using Engine::Preferences;
using OVRA::Utils::Hasher;

// Start of the log line that Load writes when it gives up on a stored value. Tests look for it to
// tell a rejected record from a silent new start.
constexpr std::string_view MappingFailed = "Decrypted player JSON mapping failed: ";

class SaveLoadSystemTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the cipher settings are then loaded in the
        // environment it prepares.
        GameTest::SetUp();
        ASSERT_TRUE(Hasher::LoadSettings().ok());
    }
    static std::string Stored() { return Preferences::GetString(SaveLoadSystem::SaveKey, ""); }
    // Writes enciphered JSON past Save, so a test can store text that Player would not produce
    // itself, such as a record with missing keys or values out of range.
    static void StoreEnciphered(std::string_view json) {
        Preferences::SetString(SaveLoadSystem::SaveKey, *Hasher::DoMeFavor(json));
    }
    // Proves that Load wrote the replacement back instead of only returning it. A failed ASSERT
    // leaves just this helper, and the calling test carries on.
    static void ExpectNewRecordStored() {
        auto text = SaveLoadSystem::ReadStoredRecordText();
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(*text, Player().ToJson());
    }
};

TEST_F(SaveLoadSystemTest, FirstRunStoresANewRecordAtOnce) {
    const Player loaded = SaveLoadSystem::Load();
    EXPECT_EQ(loaded, Player());
    EXPECT_EQ(loaded.lastUsedShopElements[3], std::vector<int>{-1});
    EXPECT_TRUE(Engine::Crypto::Base64Decode(Stored()).ok()) << Stored();
    ExpectNewRecordStored();
    EXPECT_TRUE(SaveLoadSystem::UnreadableBackupKeys().empty());
}

TEST_F(SaveLoadSystemTest, SavedRecordLoadsBackAndTheStoredTextIsDeterministic) {
    Player p;
    p.levelId = 12;
    p.gemCount = 1300;
    p.TabElementBought(0);
    p.openedShopElementIDList = {1, 2, 103};
    p.lastUsedShopElements[1] = {101, 103};
    ASSERT_TRUE(SaveLoadSystem::Save(p).ok());
    const std::string first = Stored();
    ASSERT_TRUE(SaveLoadSystem::Save(p).ok());
    // Saving an unchanged record twice must give identical text, so nothing that varies between
    // calls may enter the enciphering.
    EXPECT_EQ(Stored(), first);

    const Player loaded = SaveLoadSystem::Load();
    EXPECT_EQ(loaded, p);
    EXPECT_EQ(loaded.lastTabCosts[0], 1250);
    EXPECT_EQ(loaded.gemCount, 800);
}

TEST_F(SaveLoadSystemTest, MissingKeyInTheStoredJsonKeepsItsNewRecordValue) {
    StoreEnciphered(R"({"levelId":9,"gemCount":70,"lastTabCosts":[1250,2000,-1,-1]})");
    const Player loaded = SaveLoadSystem::Load();
    // This key is absent from the stored JSON, so its value can only come from the defaults.
    EXPECT_EQ(loaded.lastGiftboxShownLevelId, 0);
    EXPECT_EQ(loaded.levelId, 9);
    EXPECT_EQ(loaded.gemCount, 70);
    EXPECT_EQ(loaded.lastTabCosts, (std::vector<int>{1250, 2000, -1, -1}));
    EXPECT_FALSE(Engine::Log::Contains(MappingFailed));
}

TEST_F(SaveLoadSystemTest, StoredNullStartsANewRecordSilently) {
    StoreEnciphered("null");
    EXPECT_EQ(SaveLoadSystem::Load(), Player());
    EXPECT_FALSE(Engine::Log::Contains(MappingFailed));
    ExpectNewRecordStored();
}

// Whatever the reason a stored value cannot be read, the player gets a new record and the old text is kept
// under the backup key, so the lost progress can still be recovered by hand.
TEST_F(SaveLoadSystemTest, UnreadableStoredValueIsBackedUpThenReplacedByANewRecord) {
    struct Case {
        const char* name;
        std::string stored;
        const char* messageFragment;
    };
    // The cases fail at successive stages: the first is not Base64, the next two decode to 12 and
    // 16 bytes but cannot be deciphered, and the last three decipher well and are turned down as
    // JSON or as a record.
    const std::vector<Case> cases{
        {"not Base64", "this is *not* Base64!", "Base64"},
        {"bad length", Engine::Crypto::Base64Encode(std::string_view("twelve bytes")), ""},
        {"bad padding", Engine::Crypto::Base64Encode(std::string_view("sixteen bytes!!!")), ""},
        {"not JSON", *Hasher::DoMeFavor("{levelId: 3"), "player record"},
        {"not an object", *Hasher::DoMeFavor("[1,2,3]"), "expected a JSON object"},
        {"wrong field type", *Hasher::DoMeFavor(R"({"levelId":"three"})"), "key 'levelId'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::SetString(SaveLoadSystem::SaveKey, c.stored);
        // Clearing the log for each case is what makes the count of exactly one message below
        // meaningful.
        Engine::Log::ClearCaptured();

        EXPECT_EQ(SaveLoadSystem::Load(), Player());
        ASSERT_EQ(Engine::Log::Count(MappingFailed), 1);
        for (const auto& line : Engine::Log::Captured())
            if (line.text.starts_with(MappingFailed)) {
                // The failure is logged at Info level, not as a warning or an error.
                EXPECT_EQ(line.level, Engine::LogLevel::Info);
                EXPECT_NE(line.text.find(c.messageFragment), std::string::npos) << line.text;
            }
        const auto keys = SaveLoadSystem::UnreadableBackupKeys();
        ASSERT_FALSE(keys.empty());
        // Backups from earlier cases are not removed, so the list grows with each round and the
        // newest key is the last one.
        EXPECT_EQ(Preferences::GetString(keys.back(), ""), c.stored);
        ExpectNewRecordStored();
    }
}

// A second unreadable record must not overwrite the first: each one is kept under its own key, and a copy
// left by an older version stays as it was.
TEST_F(SaveLoadSystemTest, EveryUnreadableValueIsKeptUnderItsOwnKey) {
    Preferences::SetString(SaveLoadSystem::UnreadableBackupKey, "from an older version");
    // The third value repeats the first on purpose: equal texts still get separate backups, so
    // three keys are expected and not two.
    const std::vector<std::string> unreadable{"garbage one", "garbage two", "garbage one"};
    for (const std::string& stored : unreadable) {
        Preferences::SetString(SaveLoadSystem::SaveKey, stored);
        EXPECT_EQ(SaveLoadSystem::Load(), Player());
    }
    const std::vector<std::string> keys = SaveLoadSystem::UnreadableBackupKeys();
    ASSERT_EQ(keys.size(), unreadable.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(keys[i].starts_with(std::string(SaveLoadSystem::UnreadableBackupKey) + "-")) << keys[i];
        // The keys are listed in the order the backups were made, which is why index i can be
        // matched with the value stored in round i.
        EXPECT_EQ(Preferences::GetString(keys[i], ""), unreadable[i]) << keys[i];
    }
    EXPECT_EQ(Preferences::GetString(SaveLoadSystem::UnreadableBackupKey, ""), "from an older version");
}

// Values the game can never write, which would hang the level lookup or overflow the arithmetic later, make
// the record unreadable: it is backed up and a new record takes its place.
TEST_F(SaveLoadSystemTest, OutOfRangeValuesMakeTheRecordUnreadable) {
    // The numbers here all fit in an int and so pass as the right type; it is the range check that
    // has to reject them. With a limit of 1000000000, for example, 2147483647 is refused although
    // it parses.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"levelId 0", R"({"levelId":0})"},
        {"levelId -3", R"({"levelId":-3})"},
        {"levelId INT_MIN", R"({"levelId":-2147483648})"},
        {"levelId INT_MAX", R"({"levelId":2147483647})"},
        {"gemCount INT_MAX", R"({"gemCount":2147483647})"},
        {"gemCount INT_MIN", R"({"gemCount":-2147483648})"},
        {"finishedLevelCount INT_MAX", R"({"finishedLevelCount":2147483647})"},
        {"finishedLevelCount negative", R"({"finishedLevelCount":-1})"},
        {"a result that is neither won nor lost", R"({"lastThreeLevels":[1,2147483647,1]})"},
        {"four results", R"({"lastThreeLevels":[1,1,1,1]})"},
        {"tab cost INT_MAX", R"({"lastTabCosts":[2147483647,1000,-1,-1]})"},
        {"gift box level negative", R"({"lastGiftboxShownLevelId":-1})"},
    };
    for (const auto& [name, json] : cases) {
        SCOPED_TRACE(name);
        // Removing the backups of the previous case lets the test demand exactly one key
        // afterwards.
        for (const std::string& key : SaveLoadSystem::UnreadableBackupKeys()) Preferences::DeleteKey(key);
        StoreEnciphered(json);
        const std::string stored = Stored();
        Engine::Log::ClearCaptured();
        EXPECT_EQ(SaveLoadSystem::Load(), Player());
        EXPECT_TRUE(Engine::Log::Contains(MappingFailed));
        const auto keys = SaveLoadSystem::UnreadableBackupKeys();
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(Preferences::GetString(keys[0], ""), stored);
        ExpectNewRecordStored();
    }
    // The largest values the game allows still load.
    StoreEnciphered(R"({"levelId":1000000000,"gemCount":1000000000,"finishedLevelCount":1000000000})");
    // The limit itself is allowed: 1000000000 equals MaxValue, so a counter that has reached its
    // cap can still be saved and loaded.
    EXPECT_EQ(SaveLoadSystem::Load().levelId, Player::MaxValue);
}

// Unusable cipher settings say nothing about the stored value, so it must survive untouched.
TEST_F(SaveLoadSystemTest, WithoutCipherSettingsTheStoredRecordIsLeftAloneAndSavesFail) {
    Player p;
    p.levelId = 30;
    ASSERT_TRUE(SaveLoadSystem::Save(p).ok());
    const std::string stored = Stored();

    GameTesting::ScopedAssetRoot emptyAssets;
    // This call is more than a check: after it fails, the settings loaded in SetUp are no longer
    // in use, and the Save below is refused.
    ASSERT_FALSE(Hasher::LoadSettings().ok());
    // The caller still gets a playable new record, but it exists only in memory. Storing it would
    // overwrite progress that may be readable again once the settings load.
    EXPECT_EQ(SaveLoadSystem::Load(), Player());
    EXPECT_TRUE(SaveLoadSystem::UnreadableBackupKeys().empty());
    EXPECT_FALSE(Engine::Log::Contains(MappingFailed));

    p.levelId = 31;
    Engine::Status saved = SaveLoadSystem::Save(p);
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(Engine::Log::Contains("Encrypted player JSON saving failed: + "));
    // Still the text with level 30: neither the fallback in Load nor the refused Save of level 31
    // touched it.
    EXPECT_EQ(Stored(), stored);
}

// The dump returns a single string for all outcomes, so a failure is recognised by its "error: "
// prefix. The test walks through no value, a readable value and an undecipherable one.
TEST_F(SaveLoadSystemTest, StoredRecordTextIsTheDecipheredJsonOrAClearError) {
    EXPECT_EQ(SaveLoadSystem::DumpStoredRecordText(),
              "error: no player record is stored under \"AnalyticUserId\"");

    Player p;
    p.gemCount = 5;
    SaveLoadSystem::Save(p);
    EXPECT_EQ(SaveLoadSystem::DumpStoredRecordText(), p.ToJson());

    Preferences::SetString(SaveLoadSystem::SaveKey, "%%%");
    const std::string dumped = SaveLoadSystem::DumpStoredRecordText();
    EXPECT_TRUE(
        dumped.starts_with("error: the player record under \"AnalyticUserId\" cannot be deciphered: "))
        << dumped;
    EXPECT_EQ(Stored(), "%%%") << "reading the record never replaces it";
}

}  // namespace
