/*
 * These tests drive the data manager through its public calls and check each result three ways:
 * the record in memory, the text stored in the preferences, and the calls that reach a fake
 * character look. A test usually stores a record, wakes a manager that reads it, makes a change,
 * and loads the record again to compare. The order matters, because a record stored after the
 * manager has woken is not the one it works on. Table-driven tests swap in empty preferences and
 * destroy the manager on each pass, since a second manager gives way to a living one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "game/data/DataManager.h"
#include "game/data/SaveLoadSystem.h"
#include "game/presentation/SettingsUi.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Data::SaveLoadSystem;
using Core::Managers::DataManager;
using Core::Models::Player;
using Engine::Preferences;

// Stands in for the game side that shows worn items on the two characters.
class FakeLook : public Engine::Component, public Core::Interfaces::ICharacterLook {
public:
    // Answers the readiness question the manager asks before it shows anything; a test turns it
    // off to check that changes are saved without being shown.
    bool ready = true;
    // Holds the calls in the order they arrive, with the index as the manager passed it. Expected
    // lists therefore pin both the order and the conversion from shop id to effect number, such as
    // id 102 arriving as "en 2".
    std::vector<std::string> calls;
    bool IsGameReady() const override { return ready; }
    void ChangeModel(int index) override { calls.push_back("model " + std::to_string(index)); }
    void EnableEffect(int index) override { calls.push_back("en " + std::to_string(index)); }
    void DisableEffect(int index) override { calls.push_back("dis " + std::to_string(index)); }
    void EnableRunwayEffect(int index) override { calls.push_back("runway " + std::to_string(index)); }
};

using Calls = std::vector<std::string>;

class DataManagerTest : public GameTesting::GameTest {
protected:
    // The cipher settings are loaded before any test body runs, so that records can be saved and
    // loaded. A failed assertion here makes gtest skip the body, so a broken settings file shows
    // up as this one failure.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
    }
    // Builds a manager with a fresh fake look on a separate object, so the call list starts empty
    // at each wake. Call StoreRecord first if the manager is to start from a given record, and
    // destroy the previous manager's object before waking another in the same test.
    DataManager* Wake() {
        auto* dm = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        look = Engine::GameObject::Create("Look")->AddComponent<FakeLook>();
        dm->SetCharacterLook(look);
        return dm;
    }
    // A failed assertion returns only from this helper; the calling test is marked as failed but
    // still runs on.
    static void StoreRecord(const Player& p) { ASSERT_TRUE(SaveLoadSystem::Save(p).ok()); }
    // Loads the record from storage and compares it with the one in memory, so a change that was
    // made but not written through fails here.
    static void ExpectSaved(const DataManager& dm) { EXPECT_EQ(SaveLoadSystem::Load(), dm.Player()); }
    // Returns a copy of the ids worn on one tab. The tab is used as an index without a check, so
    // it must be a valid one.
    std::vector<int> Worn(const DataManager& dm, int tab) const {
        return dm.Player().lastUsedShopElements[static_cast<size_t>(tab)];
    }

    // Points at the look made by the latest Wake. It stays null in a test that creates its manager
    // by hand.
    FakeLook* look = nullptr;
};

// ---- level progression ----

TEST_F(DataManagerTest, LevelIdsCycleThroughTheFiveLevelAssets) {
    // The expected values follow ((id - 1) mod 5) + 1, so ids start at 1 and not at 0. For id 10,
    // 9 mod 5 is 4 and the asset is 5; for id 11, 10 mod 5 is 0 and the asset is 1.
    for (auto [levelId, asset] : {std::pair{1, 1}, {5, 5}, {6, 1}, {7, 2}, {10, 5}, {11, 1}, {12, 2}})
        EXPECT_EQ(DataManager::ManipulateLevelId(levelId), asset) << levelId;
}

// Level 7 maps to asset 2, as (7 - 1) mod 5 + 1 is 2. The outfit names prove which file was read,
// while the id must stay 7 so that progress does not fall back with the cycle.
TEST_F(DataManagerTest, NextLevelLoadsTheCycledAssetButCarriesTheRealLevelId) {
    Player p;
    p.levelId = 7;
    StoreRecord(p);
    DataManager* dm = Wake();
    auto level = dm->GetNextLevel();
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->id, 7);
    EXPECT_EQ(level->myOutfit.name, "PlayerOutfit2");
    EXPECT_EQ(level->aiOutfit.name, "AiOutfit2");
    EXPECT_EQ(level->asset, 2);
}

// Reads the real assets and not temporary ones. The check on the outfit name ties each file to its
// number, so a level file copied under another number without being edited fails.
TEST_F(DataManagerTest, ShippedLevelAssetsAllLoad) {
    for (int k = 1; k <= DataManager::LevelAssetCount; ++k) {
        auto level = Core::Models::LevelObject::Load("Data/Levels/Level" + std::to_string(k));
        ASSERT_TRUE(level.ok()) << level.error();
        EXPECT_EQ(level->myOutfit.name, "PlayerOutfit" + std::to_string(k));
    }
}

// A level asset whose templates hold one concept with one layout; `piece` is the layout's second piece.
const std::string TopPiece = R"({"clothingType": "Top", "variations": ["T1", "T2", "T_wrong"]})";

// Builds both outfits from the same text, so a fault in the tree is first reported under myOutfit.
// Hair fills slots 0, 2 and 3, which puts the given piece at index 1, the index that the expected
// error keys name. The arguments are pasted in as they are, so the piece must be JSON text and the
// concept name must need no escaping.
std::string LevelJson(const std::string& piece = TopPiece, const std::string& conceptName = "NightClub") {
    const std::string hair = R"({"clothingType": "Hair", "variations": ["H1", "H2", "H_wrong"]})";
    const std::string outfit = R"({"name": "X", "concepts": [{"conceptType": ")" + conceptName +
                               R"(", "levels": [{"clothes": [)" + hair + ", " + piece + ", " + hair + ", " +
                               hair + "]}]}]}";
    return R"({"myOutfit": )" + outfit + R"(, "aiOutfit": )" + outfit + "}";
}

// A fresh record stands at level 1, so the manager reads Level1.json from the temporary asset
// root. The checks go down one branch, from concept to layout to piece to variation, and confirm
// that the order in the file is kept.
TEST_F(DataManagerTest, LevelAssetReadsTheWholeWardrobeTree) {
    DataManager* dm = Wake();
    GameTesting::ScopedAssetRoot assets;
    assets.Write("Data/Levels/Level1.json", LevelJson());
    auto level = dm->GetNextLevel();
    ASSERT_TRUE(level.ok()) << level.error();
    ASSERT_EQ(level->aiOutfit.concepts.size(), 1u);
    const auto& layout = level->aiOutfit.concepts[0].levels.at(0);
    ASSERT_EQ(layout.clothes.size(), 4u);
    EXPECT_EQ(layout.clothes[1].clothingType, ClothingType::Top);
    ASSERT_EQ(layout.clothes[1].variations.size(), 3u);
    EXPECT_EQ(layout.clothes[1].variations[2].mesh, "T_wrong");
}

// A level is parsed once per text: the same file changed on disk is read afresh, and one broken after a good
// read is an error, not the level read before.
TEST_F(DataManagerTest, ALevelAssetChangedOnDiskIsReadAfresh) {
    DataManager* dm = Wake();
    GameTesting::ScopedAssetRoot assets;
    // Reads the level again on each call and returns the first mesh of the piece at index 1. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value, and it gives
    // an empty string on failure, so the comparison at the call fails as well.
    const auto secondPiece = [&] {
        auto level = dm->GetNextLevel();
        EXPECT_TRUE(level.ok()) << level.error();
        return level.ok() ? level->myOutfit.concepts.at(0).levels.at(0).clothes.at(1).variations.at(0).mesh
                          : std::string();
    };
    assets.Write("Data/Levels/Level1.json", LevelJson());
    EXPECT_EQ(secondPiece(), "T1");
    // The second read of an unchanged file must give the same result as the first, whether or not
    // the text is parsed again.
    EXPECT_EQ(secondPiece(), "T1");
    assets.Write("Data/Levels/Level1.json",
                 LevelJson(R"({"clothingType": "Bottom", "variations": ["B1", "B2", "B_wrong"]})"));
    EXPECT_EQ(secondPiece(), "B1");
    // The text is cut off in the middle of an object. As good levels were read just before,
    // returning one of them here would hide the damage.
    assets.Write("Data/Levels/Level1.json", R"({"myOutfit": {)");
    EXPECT_FALSE(dm->GetNextLevel().ok());
}

TEST_F(DataManagerTest, BadLevelAssetIsAnErrorNamingTheFileAndKey) {
    DataManager* dm = Wake();
    // The quote after "key" is left open on purpose, and each case closes it after adding the rest
    // of the path. With "[1].clothingType'" the message names the piece at index 1, and with "'"
    // alone it names the clothes list itself.
    const std::string treeKey = "Level1.json: key 'myOutfit.concepts[0].levels[0].clothes";
    struct Case {
        std::string json;  // empty: no file
        std::string fragment;
    };
    for (
        const Case& c : {
            Case{"", "no asset 'Data/Levels/Level1'"},
            Case{R"({"myOutfit": {)", "Level1.json"},
            Case{R"(["A", "B"])", "Level1.json: expected a JSON object"},
            Case{R"({"aiOutfit": {}})", "Level1.json: key 'myOutfit': missing"},
            Case{R"({"myOutfit": "A", "aiOutfit": {}})", "Level1.json: key 'myOutfit': expected an object"},
            Case{LevelJson(TopPiece, "Disco"),
                 "Level1.json: key 'myOutfit.concepts[0].conceptType': unknown concept 'Disco'"},
            Case{LevelJson(R"({"clothingType": "Socks", "variations": ["A", "B", "C"]})"),
                 treeKey + "[1].clothingType': unknown clothing type 'Socks'"},
            Case{LevelJson(R"({"clothingType": "Top", "variations": ["A", "B"]})"),
                 treeKey + "[1].variations': has 2; a piece needs at least 3"},
            Case{LevelJson(R"({"clothingType": "Top", "variations": ["A", 7, "C"]})"),
                 treeKey + "[1].variations[1]': expected a string"},
            Case{
                R"({"myOutfit": {"name": "X", "concepts": [{"conceptType": "Gala", "levels": [{"clothes": []}]}]}})",
                treeKey + "': empty layout"},
        }) {
        // Each case gets an asset root of its own, which goes away at the end of the pass. Without
        // that, the file of one case could still be there for the next, and the case that expects
        // no file would depend on its place in the table.
        GameTesting::ScopedAssetRoot assets;
        if (!c.json.empty()) assets.Write("Data/Levels/Level1.json", c.json);
        auto level = dm->GetNextLevel();
        ASSERT_FALSE(level.ok()) << c.json;
        // Only a fragment is compared, so the message may hold more text, but the file name and
        // key path in the fragment have to match exactly.
        EXPECT_NE(level.error().find(c.fragment), std::string::npos) << level.error();
    }
}

// Only the last three results count, and fewer than three never block a win. In {1, 1, 1, -1} the
// last three are 1, 1, -1, so the player is due to win; in {-1, 1, 1, 1} they are all wins, so the
// player is not.
TEST_F(DataManagerTest, PlayerIsDueToWinUnlessTheLastThreeWereAllWon) {
    struct Case {
        std::vector<int> results;
        bool shouldWin;
    };
    for (const Case& c : {Case{{}, true}, Case{{1, 1}, true}, Case{{1, 1, 1}, false}, Case{{-1, 1, 1}, true},
                          Case{{1, -1, -1}, true}, Case{{1, 1, 1, -1}, true}, Case{{-1, 1, 1, 1}, false}}) {
        // Empties the preferences before waking, so the manager starts with no results from the
        // previous case.
        Preferences::UseInMemory();
        DataManager* dm = Wake();
        for (int r : c.results) dm->UpdateLevelStatusList(r);
        EXPECT_EQ(dm->MyPlayerShouldWin(), c.shouldWin) << ::testing::PrintToString(c.results);
        // The manager has to be gone before the next pass, or the new one would find it alive and
        // destroy itself.
        Engine::DestroyImmediate(&dm->gameObject());
    }
}

// ---- concepts ----

TEST_F(DataManagerTest, DisplayTitlesAreTheLocalisedTable) {
    // The last row casts a number that has no title of its own and expects an empty string, so
    // callers get a blank title and not a failure.
    const std::vector<std::pair<ConceptType, std::string>> titles{
        {ConceptType::NightClub, "夜总会"},    {ConceptType::Sport, "运动"},
        {ConceptType::Gala, "联欢会"},         {ConceptType::Formal, "正装"},
        {ConceptType::Date, "约会"},           {ConceptType::Beach, "海滩"},
        {ConceptType::Eighties, "八十年代"},   {ConceptType::PyjamaParty, "睡衣派对"},
        {ConceptType::Bohemian, "波希米亚人"}, {ConceptType::School, "学校"},
        {ConceptType::Winter, "冬季"},         {static_cast<ConceptType>(11), ""},
    };
    for (const auto& [value, title] : titles) EXPECT_EQ(DataManager::GetConceptTypeAsString(value), title);
}

// Nothing is stored here, so each read falls back to a default. The same manager gives a different
// loop once both flags are set, which means the default is worked out at the time of the read and
// is not fixed when the manager wakes.
TEST_F(DataManagerTest, ConceptDefaultsDependOnTheConceptTestMode) {
    DataManager* dm = Wake();
    EXPECT_EQ(dm->GetConceptLoop(), "NightClub,Sport,Gala,Formal,Date");
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::NightClub);
    Constants::IsTestingConcept = true;
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::NightClub) << "needs IsDebug as well";
    Constants::IsDebug = true;
    EXPECT_EQ(dm->GetConceptLoop(), "Bohemian,School,Winter");
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::Bohemian);
}

// The stored name matches no concept. The reader must still return a usable concept, and the log
// must quote the bad value so that the damage can be traced.
TEST_F(DataManagerTest, DamagedCurrentConceptFallsBackToTheDefaultWithAnError) {
    Preferences::SetString(DataManager::CurrentConceptTypeKey, "Disco");
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::NightClub);
    EXPECT_TRUE(Engine::Log::Contains("\"Disco\""));
}

// A current concept outside the loop behaves as if it stood at position -1. The next concept is
// then the one at 0, and an appended concept is inserted at 0, which is why Beach lands in front
// when Winter is current. Adding a concept never changes which one is current.
TEST_F(DataManagerTest, ConceptLoopEditsAroundTheCurrentConcept) {
    struct Case {
        const char* name;
        ConceptType current;
        std::function<void(DataManager&)> change;
        const char* loop;
        ConceptType currentAfter;
    };
    const std::vector<Case> cases{
        {"change after the last wraps", ConceptType::Date, [](DataManager& d) { d.ChangeConceptType(); },
         "NightClub,Sport,Gala,Formal,Date", ConceptType::NightClub},
        {"change moves to the next", ConceptType::Sport, [](DataManager& d) { d.ChangeConceptType(); },
         "NightClub,Sport,Gala,Formal,Date", ConceptType::Gala},
        {"change from outside the loop", ConceptType::Winter, [](DataManager& d) { d.ChangeConceptType(); },
         "NightClub,Sport,Gala,Formal,Date", ConceptType::NightClub},
        {"append after the current", ConceptType::Date,
         [](DataManager& d) { d.AppendConceptToConceptLoop(ConceptType::Beach); },
         "NightClub,Sport,Gala,Formal,Date,Beach", ConceptType::Date},
        {"prepend before the current", ConceptType::NightClub,
         [](DataManager& d) { d.PrependConceptToConceptLoop(ConceptType::Beach); },
         "Beach,NightClub,Sport,Gala,Formal,Date", ConceptType::NightClub},
        {"append with the current outside the loop", ConceptType::Winter,
         [](DataManager& d) { d.AppendConceptToConceptLoop(ConceptType::Beach); },
         "Beach,NightClub,Sport,Gala,Formal,Date", ConceptType::Winter},
        {"unlock at 125 does nothing", ConceptType::Gala,
         [](DataManager& d) {
             // An unlock needs a whole hundred of progress. 125 leaves 25 over, so the loop stays
             // as it was.
             d.IncreaseConceptProgress(125);
             d.UnlockNewConceptIfNecessary(true);
         },
         "NightClub,Sport,Gala,Formal,Date", ConceptType::Gala},
        {"unlock at 200 adds after", ConceptType::Gala,
         [](DataManager& d) {
             // 200 completes the second hundred and so adds the second unlockable concept,
             // Eighties. The argument true places it after the current concept.
             d.IncreaseConceptProgress(200);
             d.UnlockNewConceptIfNecessary(true);
         },
         "NightClub,Sport,Gala,Eighties,Formal,Date", ConceptType::Gala},
        {"unlock at 300 adds before", ConceptType::Gala,
         [](DataManager& d) {
             // 300 completes the third hundred and adds PyjamaParty; the argument false places it
             // before the current concept.
             d.IncreaseConceptProgress(300);
             d.UnlockNewConceptIfNecessary(false);
         },
         "NightClub,Sport,PyjamaParty,Gala,Formal,Date", ConceptType::Gala},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::UseInMemory();
        DataManager* dm = Wake();
        // The current concept is set after the preferences are replaced, as it is stored there and
        // would otherwise be lost.
        DataManager::SetCurrentConceptType(c.current);
        c.change(*dm);
        EXPECT_EQ(dm->GetConceptLoop(), c.loop);
        EXPECT_EQ(DataManager::GetCurrentConceptType(), c.currentAfter);
        Engine::DestroyImmediate(&dm->gameObject());
    }
}

// Four wins in a row, driven the way the level end drives the data manager.
TEST_F(DataManagerTest, EveryFourthWinAddsANewConceptThatIsPlayedNext) {
    DataManager* dm = Wake();
    std::vector<ConceptType> played;
    for (int win = 0; win < 4; ++win) {
        played.push_back(DataManager::GetCurrentConceptType());
        // Six concepts can be unlocked at 100 points each, so at 600 there is nothing left to add
        // and the progress is no longer raised.
        if (dm->GetConceptProgress(false) < 600) {
            dm->IncreaseConceptProgress(25);
            // Unlocking has to come before the change of concept. On the fourth win the progress
            // goes from 75 to 100, Beach is inserted after Formal, and the change below then moves
            // from Formal to Beach. In the other order Beach would be inserted after Date.
            dm->UnlockNewConceptIfNecessary(true);
        }
        // Counts the win for the current concept, so it must run before the change, or the level
        // would be credited to the concept that comes next.
        DataManager::IncrementLevelForCurrentConceptType();
        dm->ChangeConceptType();
    }
    EXPECT_EQ(played, (std::vector{ConceptType::NightClub, ConceptType::Sport, ConceptType::Gala,
                                   ConceptType::Formal}));
    // The argument false gives the total and true gives the part within the current hundred, so a
    // total of 100 reads as 0 there.
    EXPECT_EQ(dm->GetConceptProgress(false), 100);
    EXPECT_EQ(dm->GetConceptProgress(true), 0);
    EXPECT_EQ(dm->GetConceptLoop(), "NightClub,Sport,Gala,Formal,Beach,Date");
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::Beach);
    EXPECT_EQ(DataManager::GetLevelForConceptType(ConceptType::Formal), 1);
    EXPECT_EQ(Preferences::GetInt("FormalLevel", -1), 1);
    EXPECT_EQ(DataManager::GetLevelForConceptType(ConceptType::Date), 0);
    EXPECT_TRUE(Engine::Log::Contains("Increased ConceptProgress from 75 to 100."));
}

// The progress divided by 100, rounded down, picks the concept: 399 gives 3, Bohemian, and 400
// gives 4, School. From 600 on the index is past the six unlockable concepts, and the call logs an
// error and falls back to Beach.
TEST_F(DataManagerTest, NextUnlockableConceptFollowsTheProgressTable) {
    DataManager* dm = Wake();
    const std::vector<std::pair<int, ConceptType>> table{
        {0, ConceptType::Beach},         {99, ConceptType::Beach},     {100, ConceptType::Eighties},
        {250, ConceptType::PyjamaParty}, {399, ConceptType::Bohemian}, {400, ConceptType::School},
        {599, ConceptType::Winter},      {600, ConceptType::Beach},    {725, ConceptType::Beach},
    };
    for (const auto& [progress, expected] : table) {
        // The key is written directly while the manager is awake, so the manager has to read the
        // progress from the preferences and not from a copy of its own.
        Preferences::SetInt(DataManager::ConceptProgressKey, progress);
        // Clears the log for each row; otherwise the error expected at 600 would still be found
        // when 725 is checked.
        Engine::Log::ClearCaptured();
        EXPECT_EQ(dm->GetNextUnlockableConceptTypeForCurrentProgress(), expected) << progress;
        EXPECT_EQ(Engine::Log::Contains("Something went wrong with concept unlocking."), progress >= 600);
    }
    Preferences::SetInt(DataManager::ConceptProgressKey, 225);
    EXPECT_EQ(dm->GetConceptProgress(true), 25);
    EXPECT_EQ(dm->GetConceptProgress(false), 225);
}

// ---- shop state and the character look ----

TEST_F(DataManagerTest, WornItemsChangeAndTheCharactersFollow) {
    struct Case {
        const char* name;
        int tab;
        std::vector<int> before;
        std::function<void(DataManager&)> change;
        std::vector<int> after;
        Calls calls;
    };
    const std::vector<Case> cases{
        {"take off the only effect",
         1,
         {102},
         [](DataManager& d) { d.TakeOffElement(1, 102, true); },
         {-101},
         {"dis 2"}},
        {"take off one of two effects",
         1,
         {101, 102},
         [](DataManager& d) { d.TakeOffElement(1, 102, true); },
         {101},
         {"dis 2"}},
        {"take off with the tab's take-off choice",
         1,
         {101, 103},
         [](DataManager& d) { d.TakeOffElement(1, -1, true); },
         {-101},
         {}},
        {"take off in a one-item tab changes nothing",
         0,
         {4},
         [](DataManager& d) { d.TakeOffElement(0, 4, false); },
         {4},
         {}},
        {"take-off choice of the effects tab",
         1,
         {101, 103},
         [](DataManager& d) { d.ChangeLastUsedShopElements(1, -1, true); },
         {-1},
         {"dis 1", "dis 3", "en -1"}},
        {"wear a model",
         0,
         {-1},
         [](DataManager& d) { d.ChangeLastUsedShopElements(0, 4, false); },
         {4},
         {"model 4"}},
        {"add an effect to none",
         1,
         {-101},
         [](DataManager& d) { d.ChangeLastUsedShopElements(1, 105, true); },
         {105},
         {"en 5"}},
        {"add an effect to others",
         1,
         {101},
         [](DataManager& d) { d.ChangeLastUsedShopElements(1, 105, true); },
         {101, 105},
         {"en 5"}},
        {"several items in another tab",
         2,
         {-1},
         [](DataManager& d) { d.ChangeLastUsedShopElements(2, 201, true); },
         {201},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::UseInMemory();
        Player p;
        p.lastUsedShopElements[static_cast<size_t>(c.tab)] = c.before;
        // The record must be stored before the manager wakes, because that is when it is read.
        StoreRecord(p);
        DataManager* dm = Wake();
        c.change(*dm);
        EXPECT_EQ(Worn(*dm, c.tab), c.after);
        // The list covers everything since the wake, so this also fails if waking the manager or
        // attaching the look shows something by itself.
        EXPECT_EQ(look->calls, c.calls);
        ExpectSaved(*dm);
        Engine::DestroyImmediate(&dm->gameObject());
    }
}

// The calls made while the game is not ready are not queued. Once it is ready, the worn items are
// shown from the record, which gives model 4 and effect 2. Effect 103 was only temporary, is not
// in the record, and therefore does not come back.
TEST_F(DataManagerTest, BeforeTheGameIsReadyWornItemsAreSavedButNotShown) {
    DataManager* dm = Wake();
    look->ready = false;
    dm->ChangeLastUsedShopElements(0, 4, false);
    dm->ChangeLastUsedShopElements(1, 102, true);
    dm->UseEffectTemporary(103);
    dm->CallAllCustomSelectionThings();
    EXPECT_TRUE(look->calls.empty());
    EXPECT_EQ(SaveLoadSystem::Load().lastUsedShopElements[0], std::vector<int>{4});

    look->ready = true;
    dm->CallAllCustomSelectionThings();
    EXPECT_EQ(look->calls, (Calls{"model 4", "en 2"}));
}

// The manager is created by hand because Wake would attach a look. With none attached, both calls
// must pass without touching it, and the worn item must still be recorded.
TEST_F(DataManagerTest, WithoutACharacterLookTheGameCountsAsNotReady) {
    auto* dm = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    dm->ChangeLastUsedShopElements(0, 2, false);
    dm->CallAllCustomSelectionThings();
    EXPECT_EQ(Worn(*dm, 0), std::vector<int>{2});
}

// The effect number is the id's remainder by 100, so 203 arrives as 3. The stored text is compared
// before and after, which shows that the saved record has not changed.
TEST_F(DataManagerTest, ATemporaryEffectShowsOnTheRunwayOnlyAndIsNotSaved) {
    DataManager* dm = Wake();
    const std::string before = Preferences::GetString(SaveLoadSystem::SaveKey, "");
    dm->UseEffectTemporary(203);
    EXPECT_EQ(look->calls, Calls{"runway 3"});
    EXPECT_EQ(Preferences::GetString(SaveLoadSystem::SaveKey, ""), before);
}

// The model is applied first and then the effects in the order they are stored. The fake look
// writes nothing to the log, so the logged lines checked at the end do not come from it.
TEST_F(DataManagerTest, AllWornItemsAreAppliedAtLevelLoad) {
    Player p;
    p.lastUsedShopElements[0] = {3};
    p.lastUsedShopElements[1] = {101, 104};
    StoreRecord(p);
    DataManager* dm = Wake();
    Constants::IsPrintsOn = true;
    dm->CallAllCustomSelectionThings();
    EXPECT_EQ(look->calls, (Calls{"model 3", "en 1", "en 4"}));
    EXPECT_TRUE(Engine::Log::Contains("model 3"));
    EXPECT_TRUE(Engine::Log::Contains("en 4"));
}

// Tabs 0 to 3 exist, so 4, 9 and -1 are all refused. Each of the four calls logs the refusal once,
// which gives the count of 4, and the two queries answer with no id and not enough gems. Adding an
// id twice logs an error and keeps a single entry.
TEST_F(DataManagerTest, UnknownTabsAndDuplicateIdsAreRefusedWithAnError) {
    DataManager* dm = Wake();
    // This is a copy, so it keeps the state from before the refused calls.
    const Player before = dm->Player();
    for (int tab : {4, 9, -1}) {
        Engine::Log::ClearCaptured();
        dm->ChangeLastUsedShopElements(tab, 401, true);
        dm->TakeOffElement(tab, 401, true);
        EXPECT_FALSE(dm->GetLastCustomizableElementID(tab).has_value());
        EXPECT_FALSE(dm->HaveEnoghGemToShop(tab));
        EXPECT_EQ(Engine::Log::Count("Boyle bir tab yok!!!"), 4) << tab;
    }
    EXPECT_EQ(dm->Player(), before);

    dm->AddOpenedShopElementID(103);
    dm->AddWaitForRewardedAdShopElementID(7);
    Engine::Log::ClearCaptured();
    dm->AddOpenedShopElementID(103);
    dm->AddWaitForRewardedAdShopElementID(7);
    EXPECT_EQ(Engine::Log::Count("Already has"), 2);
    EXPECT_EQ(dm->Player().openedShopElementIDList, std::vector<int>{103});
    EXPECT_EQ(dm->Player().waitForRewardedAdElementList, std::vector<int>{7});
}

TEST_F(DataManagerTest, BuyingFromATabChargesRaisesThePriceAndRetiresTheShopHint) {
    DataManager* dm = Wake();
    EXPECT_TRUE(DataManager::ShouldShowShopInstrucionUI());
    dm->GemEarned(1300);
    EXPECT_TRUE(dm->HaveEnoghGemToShop(0));
    // The first price is 500, so 1300 gems drop to 800. The price then rises by 750 to 1250, which
    // 800 gems can no longer pay.
    dm->TabElementBought(0);
    EXPECT_EQ(dm->Player().gemCount, 800);
    EXPECT_EQ(dm->Player().lastTabCosts[0], 1250);
    EXPECT_FALSE(dm->HaveEnoghGemToShop(0));
    EXPECT_FALSE(DataManager::ShouldShowShopInstrucionUI());
    // The stored flag has the opposite sense of the question: 1 means the hint has been retired.
    EXPECT_EQ(Preferences::GetInt("ShouldShowShopInstrucionUI", -1), 1);
    EXPECT_EQ(SaveLoadSystem::Load().lastTabCosts[0], 1250);

    // A random unlock: charged, owned and worn in the one record that is stored.
    dm->GemEarned(1000);
    // The gems are now 800 + 1000 = 1800. Paying 1250 leaves 550, and the price rises by another
    // 750 to 2000.
    dm->BuyTabElement(0, 6, false);
    const Player stored = SaveLoadSystem::Load();
    EXPECT_EQ(stored.gemCount, 550);
    EXPECT_EQ(stored.lastTabCosts[0], 2000);
    EXPECT_EQ(stored.openedShopElementIDList, std::vector<int>{6});
    EXPECT_EQ(stored.lastUsedShopElements[0], std::vector<int>{6});
    // On a tab that wears several, the element joins what is worn.
    dm->ChangeLastUsedShopElements(1, 102, true);
    // Effect 102 was put on without being bought, so it appears among the worn ids but not among
    // the opened ones, which hold only 6 and 104.
    dm->BuyTabElement(1, 104, true);
    EXPECT_EQ(SaveLoadSystem::Load().lastUsedShopElements[1], (std::vector<int>{102, 104}));
    EXPECT_EQ(SaveLoadSystem::Load().openedShopElementIDList, (std::vector<int>{6, 104}));
}

// ---- every record change is written through ----

TEST_F(DataManagerTest, EveryRecordChangeIsSavedAtOnce) {
    DataManager* dm = Wake();
    // The order of the entries matters, as they all change the same record. TakeOffElement needs
    // the 101 put on just before it, and UpdateLastGiftboxShownLevelId stores the level reached by
    // LevelPassed.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"LevelPassed", [&] { dm->LevelPassed(); }},
        {"IncreaseFinishedLevelCount", [&] { dm->IncreaseFinishedLevelCount(); }},
        {"UpdateLevelStatusList", [&] { dm->UpdateLevelStatusList(-1); }},
        {"UpdateLastGiftboxShownLevelId", [&] { dm->UpdateLastGiftboxShownLevelId(); }},
        {"GemEarned", [&] { dm->GemEarned(40); }},
        {"GemSpent", [&] { dm->GemSpent(15); }},
        {"AddOpenedShopElementID", [&] { dm->AddOpenedShopElementID(2); }},
        {"AddWaitForRewardedAdShopElementID", [&] { dm->AddWaitForRewardedAdShopElementID(3); }},
        {"ChangeLastUsedShopElements", [&] { dm->ChangeLastUsedShopElements(1, 101, true); }},
        {"TakeOffElement", [&] { dm->TakeOffElement(1, 101, true); }},
        {"TabElementBought", [&] { dm->TabElementBought(1); }},
        {"BuyTabElement", [&] { dm->BuyTabElement(0, 5, false); }},
    };
    for (const auto& [name, change] : changes) {
        // A copy is needed here; a reference would follow the change and make the comparison below
        // meaningless.
        const Player before = dm->Player();
        change();
        // Without this check, a call that changed nothing would pass the saved comparison and
        // prove nothing.
        EXPECT_NE(dm->Player(), before) << name << " changed nothing";
        EXPECT_EQ(SaveLoadSystem::Load(), dm->Player()) << name;
    }
    // LevelPassed moved the record from level 1 to level 2 before the gift box call stored the
    // level.
    EXPECT_EQ(dm->Player().lastGiftboxShownLevelId, 2);
}

// ---- identity, first launch, simple preferences ----

TEST_F(DataManagerTest, InstallTimeIsStoredOnTheFirstLaunchOnly) {
    Engine::Clock::SetNowUnixMs(1'700'000'000'123);
    EXPECT_TRUE(DataManager::IsInitialLaunch());
    DataManager* first = Wake();
    // Waking the manager is what ends the initial launch, so code that needs to know about it has
    // to ask before the manager wakes.
    EXPECT_FALSE(DataManager::IsInitialLaunch());
    EXPECT_EQ(Preferences::GetString("appInstallTimeStamp", ""), "1700000000123");
    Engine::DestroyImmediate(&first->gameObject());

    // The clock moves on so that a second launch which stored the time again would leave a
    // different value.
    Engine::Clock::SetNowUnixMs(1'800'000'000'000);
    Wake();
    EXPECT_EQ(Preferences::GetString("appInstallTimeStamp", ""), "1700000000123");
}

TEST_F(DataManagerTest, UuidIsMadeOnceInTheStandardForm) {
    const std::string uuid = DataManager::GetUuid();
    // The 4 that opens the third group marks a random UUID, and the fourth group opens with 8, 9,
    // a or b for the standard variant.
    EXPECT_TRUE(std::regex_match(
        uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << uuid;
    EXPECT_EQ(Preferences::GetString("tavikUuid", ""), uuid);
    EXPECT_EQ(DataManager::GetUuid(), uuid);
    // With empty preferences a new id has to be made, so the id lives in the preferences alone and
    // is not kept in memory.
    Preferences::UseInMemory();
    EXPECT_NE(DataManager::GetUuid(), uuid);
}

// A version turns into major * 10000 + minor * 100 + patch, so "1.02.01" becomes 10201. Of several
// flags the oldest version wins, whatever order they were set in. A flag counts only when its
// value is 1, so "1.00.00" set to 2 is passed over, and an unlisted version such as "1.04.00"
// writes nothing.
TEST_F(DataManagerTest, FirstInstallVersionComesFromTheOldestLegacyFlag) {
    struct Case {
        std::vector<std::pair<const char*, int>> flags;
        int expected;  // -1: nothing written
    };
    for (const Case& c :
         {Case{{}, -1}, Case{{{"1.02.00", 1}, {"1.01.01", 1}}, 10101}, Case{{{"1.03.00", 1}}, 10300},
          Case{{{"1.00.00", 2}, {"1.02.01", 1}}, 10201}, Case{{{"1.04.00", 1}}, -1}}) {
        Preferences::UseInMemory();
        for (const auto& [version, value] : c.flags) Preferences::SetInt(version, value);
        DataManager* dm = Wake();
        driver.Frame();  // the migration runs before the first frame
        EXPECT_EQ(Preferences::GetInt("tavikFirstInstallVersion", -1), c.expected);
        Engine::DestroyImmediate(&dm->gameObject());
    }
}

TEST_F(DataManagerTest, SmallPreferencesHaveTheirDefaults) {
    DataManager* dm = Wake();
    // The default name is a single space and not an empty string, so a test for emptiness does not
    // tell whether a name was set.
    EXPECT_EQ(dm->GetFirstName(), " ");
    dm->SetFirstName("Ayşe");
    EXPECT_EQ(dm->GetFirstName(), "Ayşe");
    EXPECT_EQ(dm->GetShownRevengeRoundCount(), 0);
    dm->IncreaseShownRevengeRoundCount();
    dm->IncreaseShownRevengeRoundCount();
    EXPECT_EQ(Preferences::GetInt("ShowRevengeCount", 0), 2);
    DataManager::SetShouldShowShopInstrucionUI(false);
    EXPECT_FALSE(DataManager::ShouldShowShopInstrucionUI());
    DataManager::SetShouldShowShopInstrucionUI(true);
    EXPECT_TRUE(DataManager::ShouldShowShopInstrucionUI());
}

TEST_F(DataManagerTest, SpritesAreFoundByExactName) {
    DataManager* dm = Wake();
    auto dress = std::make_shared<Engine::Sprite>();
    dress->name = "dress_red";
    // The list begins with a null entry, which the search has to step over. Names are compared
    // with case, and a name that is not found gives null.
    dm->clothingSprites = {nullptr, dress};
    EXPECT_EQ(dm->GetSpriteByName("dress_red"), dress);
    EXPECT_EQ(dm->GetSpriteByName("dress_Red"), nullptr);
}

// ---- single instance ----

TEST_F(DataManagerTest, ASecondManagerDestroysItselfAndKeepsTheFirstRecord) {
    DataManager* first = Wake();
    first->GemEarned(10);
    // The stored record is removed so that a save made by the second manager would bring the key
    // back and be noticed.
    Preferences::DeleteKey(SaveLoadSystem::SaveKey);
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    second->AddComponent<DataManager>();
    // The duplicate is looked for only after a frame has run, which gives its destruction time to
    // take effect.
    driver.Frame();
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_EQ(driver.Find("Second"), nullptr);
    EXPECT_FALSE(Preferences::HasKey(SaveLoadSystem::SaveKey)) << "the duplicate must not load or save";
    EXPECT_EQ(first->Player().gemCount, 10);
}

// ---- reset ----

TEST_F(DataManagerTest, ResetProgressClearsTheGameKeysButNotTheSdksOrTheBackup) {
    DataManager* dm = Wake();
    dm->GemEarned(5);
    dm->IncreaseConceptProgress(25);
    DataManager::IncrementLevelForCurrentConceptType();
    dm->SetFirstName("Name");
    Core::Ui::SettingsUi::ChangeMusicMuteStatus();
    for (const char* key : {"nextNamePointer", "feedbackUiSeen", "isInitialAppStartSent"})
        Preferences::SetInt(key, 1);
    Preferences::SetString("shuffledNames", "{}");
    DataManager::GetUuid();
    Preferences::SetInt("tavikFirstInstallVersion", 10300);
    Preferences::SetString(SaveLoadSystem::UnreadableBackupKey, "old");

    ASSERT_TRUE(DataManager::ResetProgress().ok());
    for (const std::string& key : DataManager::GameProgressKeys())
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    // The level keys are built from the concept names, so the one raised above is checked by name
    // in addition to the listed keys.
    EXPECT_FALSE(Preferences::HasKey("NightClubLevel"));
    EXPECT_TRUE(Preferences::HasKey("tavikUuid"));
    EXPECT_TRUE(Preferences::HasKey("tavikFirstInstallVersion"));
    EXPECT_TRUE(Preferences::HasKey(SaveLoadSystem::UnreadableBackupKey));
    Preferences::SetString(SaveLoadSystem::SaveKey, "unreadable");
    // Loading an unreadable record sets it aside under a backup key. The key is looked up and not
    // assumed, and the second reset has to leave it in place too.
    SaveLoadSystem::Load();
    const auto backups = SaveLoadSystem::UnreadableBackupKeys();
    ASSERT_EQ(backups.size(), 1u);
    ASSERT_TRUE(DataManager::ResetProgress().ok());
    EXPECT_TRUE(Preferences::HasKey(backups[0]));
    EXPECT_TRUE(DataManager::IsInitialLaunch());
    EXPECT_EQ(SaveLoadSystem::Load(), Player());
}

}  // namespace
