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

constexpr std::string_view MappingFailed = "Decrypted player JSON mapping failed: ";

class SaveLoadSystemTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Hasher::LoadSettings().ok());
    }
    static std::string Stored() { return Preferences::GetString(SaveLoadSystem::SaveKey, ""); }
    static void StoreEnciphered(std::string_view json) {
        Preferences::SetString(SaveLoadSystem::SaveKey, *Hasher::DoMeFavor(json));
    }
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
    EXPECT_FALSE(Preferences::HasKey(SaveLoadSystem::UnreadableBackupKey));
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
    EXPECT_EQ(Stored(), first);

    const Player loaded = SaveLoadSystem::Load();
    EXPECT_EQ(loaded, p);
    EXPECT_EQ(loaded.lastTabCosts[0], 1250);
    EXPECT_EQ(loaded.gemCount, 800);
}

TEST_F(SaveLoadSystemTest, MissingKeyInTheStoredJsonKeepsItsNewRecordValue) {
    StoreEnciphered(R"({"levelId":9,"gemCount":70,"lastTabCosts":[1250,2000,-1,-1]})");
    const Player loaded = SaveLoadSystem::Load();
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
        Engine::Log::ClearCaptured();

        EXPECT_EQ(SaveLoadSystem::Load(), Player());
        ASSERT_EQ(Engine::Log::Count(MappingFailed), 1);
        for (const auto& line : Engine::Log::Captured())
            if (line.text.starts_with(MappingFailed)) {
                EXPECT_EQ(line.level, Engine::LogLevel::Info);
                EXPECT_NE(line.text.find(c.messageFragment), std::string::npos) << line.text;
            }
        EXPECT_EQ(Preferences::GetString(SaveLoadSystem::UnreadableBackupKey, ""), c.stored);
        ExpectNewRecordStored();
    }
}

TEST_F(SaveLoadSystemTest, OnlyTheLatestUnreadableValueIsKept) {
    Preferences::SetString(SaveLoadSystem::UnreadableBackupKey, "older");
    Preferences::SetString(SaveLoadSystem::SaveKey, "garbage!");
    SaveLoadSystem::Load();
    EXPECT_EQ(Preferences::GetString(SaveLoadSystem::UnreadableBackupKey, ""), "garbage!");
}

// Unusable cipher settings say nothing about the stored value, so it must survive untouched.
TEST_F(SaveLoadSystemTest, WithoutCipherSettingsTheStoredRecordIsLeftAloneAndSavesFail) {
    Player p;
    p.levelId = 30;
    ASSERT_TRUE(SaveLoadSystem::Save(p).ok());
    const std::string stored = Stored();

    GameTesting::ScopedAssetRoot emptyAssets;
    ASSERT_FALSE(Hasher::LoadSettings().ok());
    EXPECT_EQ(SaveLoadSystem::Load(), Player());
    EXPECT_FALSE(Preferences::HasKey(SaveLoadSystem::UnreadableBackupKey));
    EXPECT_FALSE(Engine::Log::Contains(MappingFailed));

    p.levelId = 31;
    Engine::Status saved = SaveLoadSystem::Save(p);
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(Engine::Log::Contains("Encrypted player JSON saving failed: + "));
    EXPECT_EQ(Stored(), stored);
}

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
