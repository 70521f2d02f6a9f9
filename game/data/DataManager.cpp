/*
 * Keeps game state in two places: a player record held in memory and written whole by Save, and
 * single values read from and written to preferences on each call. Awake claims the single
 * instance and loads the record; Start then takes the SDK object, which the version migration asks
 * first. Record changes follow one pattern: check the input, change the record, save. Shop methods
 * may also pass an item's index to the character look, which is skipped while no look is ready, so
 * CallAllCustomSelectionThings can replay the saved selection later.
 */
#include "game/data/DataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <utility>

#include "game/data/SaveLoadSystem.h"
#include "game/core/Constants.h"
#include "game/presentation/Printer.h"
#include "game/presentation/SettingsUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"

using Engine::Preferences;
using OVRA::Utils::PrintColor;
using OVRA::Utils::Printer;

namespace Core::Managers {
namespace {

constexpr std::string_view NoSuchTabMessage = "Boyle bir tab yok!!!";
constexpr std::string_view AlreadyHasMessage = "Already has";

// Legacy version flags, in the order they decide the first-install version.
constexpr std::array<std::pair<std::string_view, int>, 7> LegacyVersions{{
    {"1.00.00", 10000},
    {"1.00.01", 10001},
    {"1.01.00", 10100},
    {"1.01.01", 10101},
    {"1.02.00", 10200},
    {"1.02.01", 10201},
    {"1.03.00", 10300},
}};

// Cuts at every comma and keeps empty pieces, so the result has at least one element: "A,,B" gives
// three parts and an empty text gives one empty part. ChangeConceptType relies on this when it
// indexes the loop.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // After the last comma, find returns npos and the count becomes huge; substr clamps it to
        // the end of the text, so the final piece is taken whole.
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// Reverses Split, provided that no part contains a comma itself.
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += ',';
        text += parts[i];
    }
    return text;
}

// Returns the first match, so a concept listed twice in the loop is located at its earlier place.
// The result is signed because -1 stands for a missing name.
int IndexOf(const std::vector<std::string>& parts, std::string_view name) {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == name) return static_cast<int>(i);
    return -1;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Both flags are needed. The mode only picks the fallback concept and loop; values already stored
// in preferences still win.
bool IsTestingConceptMode() {
    return Constants::IsDebug && Constants::IsTestingConcept;
}

// Remainder with the sign of the dividend, as the effect and model indexes are defined.
int ElementIndex(int elementID) {
    // Strips the tab part of an element id: 104 is tab 1, index 4. In C++ a negative id keeps its
    // sign, so -101 gives -1, not 99.
    return elementID % 100;
}

}  // namespace

// ---- lifecycle ----

void DataManager::Awake() {
    // A second manager removes its own object and returns before loading, so the first one stays
    // the sole holder of the record.
    if (DataManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    player = Data::SaveLoadSystem::Load();
    SaveAppInstallTimeStamp();
}

// The SDK object has to be taken before the migration, because IsVersionInstalledBefore asks it
// first and reads preferences only when it is absent.
void DataManager::Start() {
    if (instance_.Get() != this) return;
    tavik = TavikSdk::Api::Tavik::Instance();
    MigrateFirstInstallVersion();
}

// Replaces the whole in-memory record with the stored one.
void DataManager::Initialize() {
    player = Data::SaveLoadSystem::Load();
    SaveAppInstallTimeStamp();
}

// Writes the complete record, so a method that changes several fields needs just one call, made
// after the last change.
void DataManager::Save() const {
    Data::SaveLoadSystem::Save(player);
}

// ---- level progression ----

Engine::Result<Models::LevelObject> DataManager::GetNextLevel() const {
    const int n = ManipulateLevelId(player.levelId);
    const std::string path =
        (std::filesystem::path("Data") / "Levels" / ("Level" + std::to_string(n))).string();
    auto level = Models::LevelObject::Load(path);
    // A failed load goes back to the caller as the same error result, after a log line that names
    // the player's level id, not the asset number.
    if (!level) {
        Engine::Log::Error("Level asset for level {} unusable: {}", player.levelId, level.error());
        return level;
    }
    Models::LevelObject loaded = std::move(level).value();
    // The level keeps the player's own id although its asset repeats: for level 7 the asset is 2,
    // so the result has id 7 and asset 2.
    loaded.id = player.levelId;
    loaded.asset = n;
    return Engine::Result<Models::LevelObject>::Ok(std::move(loaded));
}

// Wraps level ids, which count from 1, onto the five assets. Taking 1 off before the remainder and
// adding it back keeps the range at 1 to 5: id 5 gives (4 % 5) + 1 = 5, and id 6 gives (5 % 5) + 1
// = 1.
int DataManager::ManipulateLevelId(int levelId) {
    const int manipulated = ((levelId - 1) % LevelAssetCount) + 1;
    Engine::Log::Info("Manipulated level id: {}", manipulated);
    return manipulated;
}

void DataManager::LevelPassed() {
    player.LevelPassed();
    Save();
}

void DataManager::IncreaseFinishedLevelCount() {
    player.IncreaseFinishedLevelCount();
    Save();
}

void DataManager::UpdateLevelStatusList(int lastGameStatus) {
    player.UpdateLevelStatusList(lastGameStatus);
    Save();
}

// With fewer than three results there is no streak to judge, so the answer is true. Otherwise the
// results are summed: 1, 0, 1 gives 2 and true, while 1, 1, 1 gives 3 and false.
bool DataManager::MyPlayerShouldWin() const {
    const auto& last = player.lastThreeLevels;
    if (last.size() < 3) return true;
    int sum = 0;
    for (int result : last) sum += result;
    return sum <= 2;
}

// Stores the unwrapped level id, so level 6 is told apart from level 1 even though both use the
// same asset.
void DataManager::UpdateLastGiftboxShownLevelId() {
    player.lastGiftboxShownLevelId = player.levelId;
    Save();
}

int DataManager::GetShownRevengeRoundCount() const {
    return Preferences::GetInt(ShowRevengeCountKey, 0);
}

// The counter is a preference and not part of the player record, so no Save is needed. A missing
// key reads as 0 and the first call stores 1.
void DataManager::IncreaseShownRevengeRoundCount() {
    Preferences::SetInt(ShowRevengeCountKey, GetShownRevengeRoundCount() + 1);
}

// ---- concepts ----

std::string DataManager::DefaultCurrentConceptName() {
    return std::string(ToString(IsTestingConceptMode() ? ConceptType::Bohemian : ConceptType::NightClub));
}

// The concept is stored by name. When nothing is stored yet, the default name takes its place and
// goes through the same parsing.
ConceptType DataManager::GetCurrentConceptType() {
    const std::string name = Preferences::GetString(CurrentConceptTypeKey, DefaultCurrentConceptName());
    if (auto parsed = ConceptTypeFromName(name)) return *parsed;
    // Only a damaged store holds another name; playing on with the default beats stopping the game.
    Engine::Log::Error("Stored concept \"{}\" under \"{}\" is not a concept name; using {}", name,
                       CurrentConceptTypeKey, DefaultCurrentConceptName());
    // Dereferenced without a test, which relies on the default concept's name parsing back to a
    // concept.
    return *ConceptTypeFromName(DefaultCurrentConceptName());
}

void DataManager::SetCurrentConceptType(ConceptType conceptType) {
    Preferences::SetString(CurrentConceptTypeKey, ToString(conceptType));
}

// These titles are for display only. Preferences and the concept loop use the ToString names, so a
// title must not be stored in their place.
std::string DataManager::GetConceptTypeAsString(ConceptType conceptType) {
    switch (conceptType) {
        case ConceptType::NightClub:
            return "夜总会";
        case ConceptType::Sport:
            return "运动";
        case ConceptType::Gala:
            return "联欢会";
        case ConceptType::Formal:
            return "正装";
        case ConceptType::Date:
            return "约会";
        case ConceptType::Beach:
            return "海滩";
        case ConceptType::Eighties:
            return "八十年代";
        case ConceptType::PyjamaParty:
            return "睡衣派对";
        case ConceptType::Bohemian:
            return "波希米亚人";
        case ConceptType::School:
            return "学校";
        case ConceptType::Winter:
            return "冬季";
    }
    return {};
}

// The default is returned but not stored; the key first appears when SetConceptLoop writes it, for
// instance after an insertion.
std::string DataManager::GetConceptLoop() const {
    return Preferences::GetString(ConceptLoopKey,
                                  IsTestingConceptMode() ? TestingConceptLoop : DefaultConceptLoop);
}

void DataManager::SetConceptLoop(std::string_view newLoop) {
    Preferences::SetString(ConceptLoopKey, newLoop);
}

// Places a concept next to the current one and stores the loop again. With "NightClub,Sport,Gala"
// and Sport current, adding Beach after it gives "NightClub,Sport,Beach,Gala"; adding it before
// gives "NightClub,Beach,Sport,Gala". Concepts already in the loop are not filtered out.
void DataManager::InsertIntoConceptLoop(ConceptType conceptType, bool afterCurrent) {
    std::vector<std::string> loop = Split(GetConceptLoop());
    const int current = IndexOf(loop, ToString(GetCurrentConceptType()));
    // With the current concept missing from the loop, both insert at the front.
    const int at = current < 0 ? 0 : current + (afterCurrent ? 1 : 0);
    loop.insert(loop.begin() + at, std::string(ToString(conceptType)));
    SetConceptLoop(Join(loop));
}

void DataManager::AppendConceptToConceptLoop(ConceptType conceptType) {
    InsertIntoConceptLoop(conceptType, true);
}

// Since ChangeConceptType moves forward, a concept put before the current one comes up only after
// the loop has wrapped round.
void DataManager::PrependConceptToConceptLoop(ConceptType conceptType) {
    InsertIntoConceptLoop(conceptType, false);
}

void DataManager::ChangeConceptType() {
    const std::vector<std::string> loop = Split(GetConceptLoop());
    const int current = IndexOf(loop, ToString(GetCurrentConceptType()));
    // The last entry wraps to the front: in a loop of five, index 4 leads to 0 and index 2 to 3. A
    // current concept missing from the loop has index -1, which leads to 0 as well.
    const size_t next = current == static_cast<int>(loop.size()) - 1 ? 0 : static_cast<size_t>(current + 1);
    Preferences::SetString(CurrentConceptTypeKey, loop[next]);
}

std::string DataManager::ConceptLevelKey(ConceptType conceptType) {
    return std::string(ToString(conceptType)).append(ConceptLevelKeySuffix);
}

// A concept that was never advanced has no key and reads as level 0.
int DataManager::GetLevelForConceptType(ConceptType conceptType) {
    return Preferences::GetInt(ConceptLevelKey(conceptType), 0);
}

void DataManager::IncrementLevelForCurrentConceptType() {
    const ConceptType current = GetCurrentConceptType();
    Preferences::SetInt(ConceptLevelKey(current), GetLevelForConceptType(current) + 1);
}

// Raw progress grows across all unlocks, with 100 points for each. The remainder is the share of
// the present step: 250 gives 50, and exactly 200 gives 0.
int DataManager::GetConceptProgress(bool getModdedValue) const {
    const int progress = Preferences::GetInt(ConceptProgressKey, 0);
    return getModdedValue ? progress % 100 : progress;
}

void DataManager::IncreaseConceptProgress(int change) {
    const int old = GetConceptProgress(false);
    Engine::Log::Info("Increased ConceptProgress from {} to {}.", old, old + change);
    Preferences::SetInt(ConceptProgressKey, old + change);
}

// Names the concept now being worked towards. Each bound belongs to the next step: 99 gives Beach,
// 100 gives Eighties. From 600 on nothing is left to unlock, so an error is logged and Beach
// returned.
ConceptType DataManager::GetNextUnlockableConceptTypeForCurrentProgress() const {
    const int progress = GetConceptProgress(false);
    if (progress < 100) return ConceptType::Beach;
    if (progress < 200) return ConceptType::Eighties;
    if (progress < 300) return ConceptType::PyjamaParty;
    if (progress < 400) return ConceptType::Bohemian;
    if (progress < 500) return ConceptType::School;
    if (progress < 600) return ConceptType::Winter;
    Engine::Log::Error("Something went wrong with concept unlocking.");
    return ConceptType::Beach;
}

// Adds the concept whose threshold has just been reached to the loop, after the current concept or
// before it. Nothing records that an unlock took place, so a second call at the same progress
// inserts the concept again.
void DataManager::UnlockNewConceptIfNecessary(bool addNext) {
    static constexpr std::array<std::pair<int, ConceptType>, 6> Unlocks{{
        {100, ConceptType::Beach},
        {200, ConceptType::Eighties},
        {300, ConceptType::PyjamaParty},
        {400, ConceptType::Bohemian},
        {500, ConceptType::School},
        {600, ConceptType::Winter},
    }};
    const int progress = GetConceptProgress(false);
    for (const auto& [at, conceptType] : Unlocks) {
        // Only an exact hit counts: 200 adds Eighties, while 210 matches no entry. Progress
        // therefore has to land on each hundred, with this call made while it stands there.
        if (progress != at) continue;
        if (addNext)
            AppendConceptToConceptLoop(conceptType);
        else
            PrependConceptToConceptLoop(conceptType);
        return;
    }
}

// ---- identity and first launch ----

bool DataManager::IsInitialLaunch() {
    // The presence of the install time is the whole test. Awake stores that time, so the answer is
    // true only before then, or again once ResetProgress has deleted the key.
    return !Preferences::HasKey(Constants::AppInstallTimeStampKey);
}

// Writes the time once; later calls find the key and leave the first value alone.
void DataManager::SaveAppInstallTimeStamp() {
    if (!IsInitialLaunch()) return;
    Preferences::SetString(Constants::AppInstallTimeStampKey, std::to_string(Engine::Clock::NowUnixMs()));
}

void DataManager::SetFirstName(std::string_view firstName) {
    Preferences::SetString(FirstNameKey, firstName);
}

// The fallback is a single space, so a test for an empty string does not detect a missing name.
std::string DataManager::GetFirstName() const {
    return Preferences::GetString(FirstNameKey, " ");
}

// Returns the stored id, or makes one and stores it before returning, so that later calls give the
// same id.
std::string DataManager::GetUuid() {
    std::string uuid = Preferences::GetString(UuidKey, "");
    if (!uuid.empty()) return uuid;
    // A user id must differ between devices, so it comes from the system's entropy, not the seeded game
    // generator.
    std::random_device entropy;
    std::array<uint8_t, 16> bytes{};
    // Each 32-bit word from the entropy source fills four bytes, lowest byte first, so four words
    // make up the 16 bytes.
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = entropy();
        for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 grouping of hex digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) uuid += '-';
        uuid += fmt::format("{:02x}", bytes[i]);
    }
    SaveUuid(uuid);
    return uuid;
}

void DataManager::SaveUuid(std::string_view uuid) {
    Preferences::SetString(UuidKey, uuid);
}

bool DataManager::IsVersionInstalledBefore(std::string_view version) const {
    if (TavikSdk::Api::Tavik* sdk = tavik.Get()) return sdk->IsVersionInstalledBefore(std::string(version));
    // Without the SDK object (tests, tools) the flag is read by the SDK's own rule from the same key.
    return Preferences::GetInt(version, 0) == 1;
}

void DataManager::MigrateFirstInstallVersion() {
    for (const auto& [version, code] : LegacyVersions) {
        if (!IsVersionInstalledBefore(version)) continue;
        Preferences::SetInt(FirstInstallVersionKey, code);
        return;
    }
}

// Empty slots in the scene's list are skipped. The first sprite with the name wins, and an unknown
// name gives null.
Engine::SpritePtr DataManager::GetSpriteByName(std::string_view name) const {
    for (const auto& sprite : clothingSprites)
        if (sprite && sprite->name == name) return sprite;
    return nullptr;
}

// ---- gems ----

void DataManager::GemEarned(int amount) {
    player.IncreaseCoins(amount);
    Save();
}

void DataManager::GemSpent(int amount) {
    player.DecreaseCoins(amount);
    Save();
}

// ---- shop state ----

void DataManager::AddOpenedShopElementID(int elementID) {
    // A repeated id is logged and dropped, which keeps the list free of duplicates and spares a
    // save.
    if (Contains(player.openedShopElementIDList, elementID)) {
        Engine::Log::Error(AlreadyHasMessage);
        return;
    }
    player.openedShopElementIDList.push_back(elementID);
    Save();
}

void DataManager::AddWaitForRewardedAdShopElementID(int elementID) {
    if (Contains(player.waitForRewardedAdElementList, elementID)) {
        Engine::Log::Error(AlreadyHasMessage);
        return;
    }
    player.waitForRewardedAdElementList.push_back(elementID);
    Save();
}

// Guards the indexing of the worn lists, so callers must leave when it returns false. The failure
// is logged here and needs no second message.
bool DataManager::IsTabIndexValid(int tabIndex) const {
    // Negative indexes are refused as well: they cannot name a tab either.
    if (tabIndex >= 0 && tabIndex < Constants::tabCount) return true;
    Engine::Log::Error(NoSuchTabMessage);
    return false;
}

void DataManager::ChangeLastUsedShopElements(int tabIndex, int elementID, bool multiSelection) {
    if (!IsTabIndexValid(tabIndex)) return;
    auto& worn = player.lastUsedShopElements[static_cast<size_t>(tabIndex)];
    // A negative id in a multi-selection tab means that nothing is worn. Effects are switched off
    // before the list is cleared, because the list is what tells which ones are on: {102, 104}
    // with id -101 disables 2 and 4 and ends as {-101}. The loop runs over a copy, so it does not
    // depend on the live list.
    if (multiSelection && elementID < 0) {
        if (tabIndex == 1)
            for (int id : std::vector<int>(worn)) DisableEffect(id);
        worn.clear();
    }
    if (multiSelection) {
        // The marker and real items must not share a list: {-101} followed by 103 becomes {103}.
        if (!worn.empty() && worn.front() < 0) worn.clear();
        if (tabIndex == 1) EnableEffect(elementID);
        worn.push_back(elementID);
    } else {
        // A single-selection tab uses just the front entry, which is replaced, or created when the
        // list is empty.
        if (worn.empty())
            worn.push_back(elementID);
        else
            worn.front() = elementID;
        if (tabIndex == 0) ModelSelected(elementID);
    }
    Save();
}

void DataManager::TakeOffElement(int tabIndex, int elementID, bool multiSelection) {
    if (!IsTabIndexValid(tabIndex)) return;
    auto& worn = player.lastUsedShopElements[static_cast<size_t>(tabIndex)];
    if (multiSelection && elementID < 0) worn.clear();
    // A single-selection tab has nothing to take off: its item can only be replaced, so the record
    // stays unchanged and unsaved.
    if (!multiSelection) return;
    if (!worn.empty() && worn.front() < 0) worn.clear();
    if (auto it = std::find(worn.begin(), worn.end(), elementID); it != worn.end()) {
        worn.erase(it);
        if (tabIndex == 1) DisableEffect(elementID);
    }
    // An emptied list gets the tab's own "nothing worn" marker: -1 for tab 0, -101 for tab 1.
    // Being negative, it is recognised by the checks on the front entry.
    if (worn.empty()) worn.push_back(-(tabIndex * 100) - 1);
    Save();
}

// An invalid tab gives no value, which differs from a valid tab whose list is empty. The list is
// returned as a copy, so changing it does not alter the record.
std::optional<std::vector<int>> DataManager::GetLastCustomizableElementID(int tabIndex) const {
    if (!IsTabIndexValid(tabIndex)) return std::nullopt;
    return player.lastUsedShopElements[static_cast<size_t>(tabIndex)];
}

// Having exactly the price is enough. The lookup with at() throws if the cost list is shorter than
// the number of tabs.
bool DataManager::HaveEnoghGemToShop(int tabIndex) const {
    if (!IsTabIndexValid(tabIndex)) return false;
    return player.gemCount >= player.lastTabCosts.at(static_cast<size_t>(tabIndex));
}

void DataManager::TabElementBought(int tabIndex) {
    player.TabElementBought(tabIndex);
    SetShouldShowShopInstrucionUI(false);
    Save();
}

void DataManager::BuyTabElement(int tabIndex, int elementID, bool multiSelection) {
    if (!IsTabIndexValid(tabIndex)) return;
    // The hint flag is a preference, stored apart from the record; the charge, the ownership and
    // the worn item reach the store together in the Save at the end.
    SetShouldShowShopInstrucionUI(false);
    player.TabElementBought(tabIndex);
    if (Contains(player.openedShopElementIDList, elementID))
        Engine::Log::Error(AlreadyHasMessage);
    else
        player.openedShopElementIDList.push_back(elementID);
    auto& worn = player.lastUsedShopElements[static_cast<size_t>(tabIndex)];
    if (multiSelection) {
        // The same marker rule as in ChangeLastUsedShopElements: {-101} with 103 bought becomes
        // {103}, and {102} becomes {102, 103}. The characters are not touched here.
        if (!worn.empty() && worn.front() < 0) worn.clear();
        if (!Contains(worn, elementID)) worn.push_back(elementID);
    } else if (worn.empty()) {
        worn.push_back(elementID);
    } else {
        worn.front() = elementID;
    }
    Save();
}

// Only tab 0 (body models) and tab 1 (effects) change the look here; other tabs do nothing.
void DataManager::WearOnCharacter(int tabIndex, int elementID) {
    if (tabIndex == 0) ModelSelected(elementID);
    if (tabIndex == 1) EnableEffect(elementID);
}

// The stored value is inverted: 0 or a missing key means show and 1 means hide, so a new player
// sees the instruction without any setup.
bool DataManager::ShouldShowShopInstrucionUI() {
    return Preferences::GetInt(Constants::ShouldShowShopInstrucionUIKey, 0) == 0;
}

void DataManager::SetShouldShowShopInstrucionUI(bool shouldShow) {
    Preferences::SetInt(Constants::ShouldShowShopInstrucionUIKey, shouldShow ? 0 : 1);
}

// ---- character look ----

void DataManager::SetCharacterLook(Interfaces::ICharacterLook* look) {
    // The reference can hold only an Engine::Object, so the interface pointer is cast across to
    // that base. Passing null clears the look without an error.
    characterLook = dynamic_cast<Engine::Object*>(look);
    if (look && !characterLook)
        Engine::Log::Error("DataManager: the character look must be a scene component to be kept");
}

Interfaces::ICharacterLook* DataManager::ReadyCharacterLook() const {
    // No character look yet (the game manager and the characters are not built): the game is not ready.
    auto* look = dynamic_cast<Interfaces::ICharacterLook*>(characterLook.Get());
    // Null covers both a missing look and a game that is not ready yet, so callers need only one
    // test.
    return look && look->IsGameReady() ? look : nullptr;
}

void DataManager::ModelSelected(int elementID) {
    auto* look = ReadyCharacterLook();
    // A negative id is the "nothing worn" marker of a fresh shop state: there is no such body model.
    if (!look || elementID < 0) return;
    const int index = ElementIndex(elementID);
    Printer::Print("model " + std::to_string(index), PrintColor::Black);
    look->ChangeModel(index);
}

// Changes what is shown and not the record; the shop methods keep the worn list themselves.
void DataManager::EnableEffect(int elementID) {
    auto* look = ReadyCharacterLook();
    if (!look) return;
    const int index = ElementIndex(elementID);
    Printer::Print("en " + std::to_string(index), PrintColor::Black);
    look->EnableEffect(index);
}

void DataManager::DisableEffect(int elementID) {
    auto* look = ReadyCharacterLook();
    if (!look) return;
    const int index = ElementIndex(elementID);
    Printer::Print("dis " + std::to_string(index), PrintColor::Black);
    look->DisableEffect(index);
}

void DataManager::UseEffectTemporary(int elementID) {
    // The worn list is not changed, so CallAllCustomSelectionThings will not bring this effect
    // back.
    if (auto* look = ReadyCharacterLook()) look->EnableRunwayEffect(ElementIndex(elementID));
}

// Replays the saved model and effects. It has no effect until a look is set and reports ready, and
// it does not retry, so it has to be called after that point.
void DataManager::CallAllCustomSelectionThings() {
    const auto& models = player.lastUsedShopElements[0];
    if (!models.empty()) ModelSelected(models.front());
    for (int id : std::vector<int>(player.lastUsedShopElements[1])) EnableEffect(id);
}

// ---- reset ----

std::vector<std::string> DataManager::GameProgressKeys() {
    // ResetProgress deletes exactly these keys, so a new progress preference must be added here or
    // it survives a reset. Keys written as plain text must match the ones their owners use.
    std::vector<std::string> keys{
        std::string(Data::SaveLoadSystem::SaveKey),
        std::string(ConceptLoopKey),
        std::string(CurrentConceptTypeKey),
        std::string(ConceptProgressKey),
    };
    // One level counter for each concept, with keys built by the same helper that the readers and
    // writers use.
    for (ConceptType conceptType : AllConceptTypes) keys.push_back(ConceptLevelKey(conceptType));
    for (std::string_view key : {
             FirstNameKey,
             ShowRevengeCountKey,
             Constants::ShouldShowShopInstrucionUIKey,
             Constants::AppInstallTimeStampKey,
             Constants::IsInitialAppStartSentKey,
             // The username pool's keys.
             std::string_view("nextNamePointer"),
             std::string_view("shuffledNames"),
             Ui::SettingsUi::MuteHapticKey,
             Ui::SettingsUi::MuteMusicKey,
             Ui::SettingsUi::MuteSoundsKey,
             // The game manager's keys.
             std::string_view("facebookLoginUiSeen"),
             std::string_view("feedbackUiSeen"),
             std::string_view("playTimeStart"),
         })
        keys.emplace_back(key);
    return keys;
}

// Tries every key even after a failure and reports all failures in one message, so a failed reset
// may still have deleted some keys. Absent keys are skipped and do not count as failures. The
// record in a running manager's memory is left alone.
Engine::Status DataManager::ResetProgress() {
    std::string failures;
    for (const std::string& key : GameProgressKeys()) {
        if (!Preferences::HasKey(key)) continue;
        if (Engine::Status deleted = Preferences::DeleteKey(key); !deleted)
            failures += (failures.empty() ? "" : "; ") + key + ": " + deleted.error();
    }
    if (!failures.empty()) return Engine::Status::Fail("could not delete " + failures);
    Engine::Log::Info("Game progress reset: the player record and the game's preference keys were deleted");
    return Engine::Status::Ok();
}

}  // namespace Core::Managers
