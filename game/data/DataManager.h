#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ICharacterLook.h"
#include "game/data/LevelObject.h"
#include "game/data/Player.h"
#include "game/core/ConceptType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Result.h"
#include "platform/render/Texture.h"
#include "sdk/core/Tavik.h"

namespace Core::Managers {

// The one access layer for what the game remembers: the player record (saved after every change) and the
// progress kept directly in preferences (concepts, names, ids, flags).
class DataManager : public Engine::Component {
public:
    static constexpr std::string_view UuidKey = "tavikUuid";
    static constexpr std::string_view ConceptLoopKey = "ConceptLoop";
    static constexpr std::string_view CurrentConceptTypeKey = "CurrentConceptType";
    static constexpr std::string_view ConceptProgressKey = "ConceptProgress";
    static constexpr std::string_view ConceptLevelKeySuffix = "Level";  // "NightClubLevel", ...
    static constexpr std::string_view FirstNameKey = "FirstName";
    static constexpr std::string_view ShowRevengeCountKey = "ShowRevengeCount";
    static constexpr std::string_view FirstInstallVersionKey = "tavikFirstInstallVersion";

    static constexpr std::string_view DefaultConceptLoop = "NightClub,Sport,Gala,Formal,Date";
    static constexpr std::string_view TestingConceptLoop = "Bohemian,School,Winter";
    static constexpr int LevelAssetCount = 5;

    static DataManager* Instance() { return instance_.Get(); }
    const Models::Player& Player() const { return player; }

    // Set in the scene; looked up by sprite name.
    std::vector<Engine::SpritePtr> clothingSprites;

    void Awake() override;
    void Start() override;
    // Reloads the record from the store (as on wake, without the single-instance check).
    void Initialize();

    // Level progression.
    // The asset "Data/Levels/Level<k>" for the current level id, carrying that id.
    Engine::Result<Models::LevelObject> GetNextLevel() const;
    static int ManipulateLevelId(int levelId);
    void LevelPassed();
    void IncreaseFinishedLevelCount();
    void UpdateLevelStatusList(int lastGameStatus);
    // False only when the last three levels were all won.
    bool MyPlayerShouldWin() const;
    void UpdateLastGiftboxShownLevelId();
    int GetShownRevengeRoundCount() const;
    void IncreaseShownRevengeRoundCount();

    // Concepts.
    static ConceptType GetCurrentConceptType();
    static void SetCurrentConceptType(ConceptType conceptType);
    static std::string GetConceptTypeAsString(ConceptType conceptType);  // the display title
    std::string GetConceptLoop() const;
    void SetConceptLoop(std::string_view newLoop);
    void AppendConceptToConceptLoop(ConceptType conceptType);   // right after the current concept
    void PrependConceptToConceptLoop(ConceptType conceptType);  // right before the current concept
    void ChangeConceptType();  // the next concept of the loop becomes current
    static int GetLevelForConceptType(ConceptType conceptType);
    static void IncrementLevelForCurrentConceptType();
    int GetConceptProgress(bool getModdedValue) const;
    void IncreaseConceptProgress(int change);
    ConceptType GetNextUnlockableConceptTypeForCurrentProgress() const;
    void UnlockNewConceptIfNecessary(bool addNext);

    // Identity and first launch.
    static bool IsInitialLaunch();
    static void SaveAppInstallTimeStamp();
    void SetFirstName(std::string_view firstName);
    std::string GetFirstName() const;
    static std::string GetUuid();
    static void SaveUuid(std::string_view uuid);
    void MigrateFirstInstallVersion();
    Engine::SpritePtr GetSpriteByName(std::string_view name) const;

    // Gems.
    void GemEarned(int amount);
    void GemSpent(int amount);

    // Shop state; element id = tab index * 100 + index in the tab.
    void AddOpenedShopElementID(int elementID);
    void AddWaitForRewardedAdShopElementID(int elementID);
    void ChangeLastUsedShopElements(int tabIndex, int elementID, bool multiSelection);
    void TakeOffElement(int tabIndex, int elementID, bool multiSelection);
    std::optional<std::vector<int>> GetLastCustomizableElementID(int tabIndex) const;
    bool HaveEnoghGemToShop(int tabIndex) const;
    void TabElementBought(int tabIndex);
    // A random unlock in one save: the tab's price charged, the element owned and worn in the record, so a
    // kill at any moment leaves either neither or both. The look changes later, with WearOnCharacter.
    void BuyTabElement(int tabIndex, int elementID, bool multiSelection);
    // Puts a worn element on the characters without touching the record.
    void WearOnCharacter(int tabIndex, int elementID);
    static bool ShouldShowShopInstrucionUI();
    static void SetShouldShowShopInstrucionUI(bool shouldShow);

    // Character look: acts only while the game is ready; the worn state is saved regardless.
    void ModelSelected(int elementID);
    void EnableEffect(int elementID);
    void DisableEffect(int elementID);
    void UseEffectTemporary(int elementID);
    void CallAllCustomSelectionThings();
    // The component that shows the worn items; until one is set, the game counts as not ready.
    void SetCharacterLook(Interfaces::ICharacterLook* look);

    // Deletes the player record and every game preference key (not the SDK's "tavik..." keys, nor the copy
    // of an unreadable record). Meant for before the game scene runs: a live manager would save its record
    // again at its next change.
    static Engine::Status ResetProgress();
    static std::vector<std::string> GameProgressKeys();

private:
    static std::string ConceptLevelKey(ConceptType conceptType);
    static std::string DefaultCurrentConceptName();
    bool IsVersionInstalledBefore(std::string_view version) const;
    void Save() const;
    bool IsTabIndexValid(int tabIndex) const;
    Interfaces::ICharacterLook* ReadyCharacterLook() const;
    void InsertIntoConceptLoop(ConceptType conceptType, bool afterCurrent);

    static inline Engine::Ref<DataManager> instance_;
    Models::Player player;
    Engine::Ref<TavikSdk::Api::Tavik> tavik;  // taken before the first frame
    Engine::Ref<Engine::Object> characterLook;
};

}  // namespace Core::Managers
