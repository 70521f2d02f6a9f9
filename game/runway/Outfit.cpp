/*
 * Steps a model through the clothing pieces of the current concept's layout and records how each
 * choice turned out. For the player, OpenNextCombinForUI advances the index and opens the panel,
 * and ChangeClothing later dresses the piece at that same index; for the opponent,
 * SelectRandomCombination does both at once. The result stays in currentChosenClothingGoodness
 * until AddCurrentClothingGoodnessToList commits it, and the reaction effect and sound read that
 * same field. Pictures and meshes are matched by name alone.
 */
#include "game/runway/Outfit.h"

#include <algorithm>

#include "game/choice/SelectCombinUI.h"
#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/GameTrace.h"
#include "game/runway/Personality.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Core::Models {

using Managers::DataManager;

std::string Outfit::Variation::GetName() const {
    return mesh ? mesh->name : std::string();
}

// The search is case-sensitive and matches anywhere in the name. A variation whose mesh is gone
// has an empty name and therefore counts as good.
bool Outfit::Variation::LooksGood() const {
    return GetName().find("wrong") == std::string::npos;
}

// Layouts repeat in a cycle: with three of them, a counter of 7 gives 7 % 3 = 1, and -1 gives -1 +
// 3 = 2. An unknown concept and one without layouts both give 0, so callers must still check the
// index against the list.
int Outfit::GetIndexForLevelOfConcept(ConceptType conceptType) const {
    for (const Concept& entry : concepts) {
        if (entry.conceptType != conceptType) continue;
        const int count = static_cast<int>(entry.levels.size());
        if (count == 0) return 0;
        // The stored counter only grows; a damaged negative one still lands on a layout.
        const int played = DataManager::GetLevelForConceptType(conceptType) % count;
        return played < 0 ? played + count : played;
    }
    return 0;
}

const Outfit::Level* Outfit::CurrentLevel() const {
    const ConceptType current = DataManager::GetCurrentConceptType();
    for (const Concept& entry : concepts) {
        if (entry.conceptType != current) continue;
        const auto index = static_cast<size_t>(GetIndexForLevelOfConcept(current));
        // A concept without layouts yields index 0, which is not below size 0, so the result is
        // null.
        return index < entry.levels.size() ? &entry.levels[index] : nullptr;
    }
    return nullptr;
}

// The pointer leads into the concepts vectors and is valid only while they are not resized.
Outfit::Clothing* Outfit::CurrentClothing() {
    const Level* level = CurrentLevel();
    if (!level || currentClothingIndex < 0 || currentClothingIndex >= static_cast<int>(level->clothes.size()))
        return nullptr;
    // The level lives in this outfit's own concepts, so handing out a mutable piece is sound.
    return const_cast<Clothing*>(&level->clothes[static_cast<size_t>(currentClothingIndex)]);
}

Personality* Outfit::OwnPersonality() const {
    return gameObject().GetComponent<Personality>();
}

void Outfit::OpenNextCombinForUI() {
    // The index starts at -1, so the first call lands on piece 0. It stays advanced even when the
    // piece or the panel turns out to be missing.
    ++currentClothingIndex;
    Clothing* piece = CurrentClothing();
    if (!piece) {
        Engine::Log::Error("Outfit {} has no clothing piece {} for the current concept", gameObject().name,
                           currentClothingIndex);
        return;
    }
    Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    Ui::SelectCombinUI* panel = canvases && canvases->selectCombinUI
                                    ? canvases->selectCombinUI->GetComponent<Ui::SelectCombinUI>()
                                    : nullptr;
    if (!panel) {
        Engine::Log::Error("No choice panel to open for {}", gameObject().name);
        return;
    }
    panel->OpenUIWithTheseCombins(*this, *piece);
}

// Works on the piece the index already points at and never moves it, so the player may try several
// pictures on one piece before the choice is committed.
void Outfit::ChangeClothing(const Engine::SpritePtr& selectedSprite) {
    // No picture means nothing was chosen: the choice becomes Empty and is counted, while the
    // meshes and the default clothes stay as they are.
    if (!selectedSprite) {
        currentChosenClothingGoodness = ChoiceCorrectness::Empty;
        currentChosenVariationName.clear();
        ++nonSelectedOutfitCount;
        return;
    }
    Clothing* piece = CurrentClothing();
    if (!piece) return;
    Personality* personality = OwnPersonality();
    for (const Variation& variation : piece->variations) {
        Engine::GameObject* mesh = variation.mesh.Get();
        if (!mesh) continue;
        const bool chosen = mesh->name == selectedSprite->name;
        // Variations that do not match are switched off in the same pass, so an earlier pick does
        // not stay visible under the new one.
        mesh->SetActive(chosen);
        if (personality) personality->SetSkinMaterialOfClothing(*mesh);
        if (chosen) {
            currentChosenClothingGoodness =
                variation.LooksGood() ? ChoiceCorrectness::Good : ChoiceCorrectness::Bad;
            currentChosenVariationName = mesh->name;
        }
    }
    if (personality) personality->HideDefaultClothes(true, *piece);
}

// Advances to the next piece itself, so it must run once per piece, and
// firstClothingVariationIndex carries the decision made at piece 0 to the later ones.
void Outfit::SelectRandomCombination(const Engine::SpritePtr& selectedSprite) {
    // A new record (fewer than three results) is due to win, so that is the answer without a data manager.
    const DataManager* data = DataManager::Instance();
    const bool shouldWin = data ? data->MyPlayerShouldWin() : true;
    ++currentClothingIndex;
    Clothing* piece = CurrentClothing();
    if (!piece) return;
    std::vector<Variation>& variations = piece->variations;

    // The first piece fixes which variation the opponent wears for the whole level.
    if (currentClothingIndex == 0) {
        if (shouldWin) {
            firstClothingVariationIndex = 2;
        } else if (!selectedSprite) {
            firstClothingVariationIndex = 0;
        } else {
            // Takes the first good variation that differs from the player's. With good "a", good
            // "b" and the player wearing "a", the search skips index 0 and stores 1.
            auto found = std::find_if(variations.begin(), variations.end(), [&](const Variation& v) {
                return v.LooksGood() && v.GetName() != selectedSprite->name;
            });
            if (found != variations.end())
                firstClothingVariationIndex = static_cast<int>(found - variations.begin());
        }
    }
    // The index was fixed on piece 0, and a later piece may have fewer variations: index 2 does
    // not fit a list of two.
    if (firstClothingVariationIndex < 0 ||
        firstClothingVariationIndex >= static_cast<int>(variations.size())) {
        Engine::Log::Error("Outfit {}: piece {} has no variation {}", gameObject().name, currentClothingIndex,
                           firstClothingVariationIndex);
        return;
    }
    // Swapping the candidate below affects this piece only; the stored index stays the same for
    // the next one.
    const Variation* candidate = &variations[static_cast<size_t>(firstClothingVariationIndex)];
    // Due to win, the opponent must not copy a good picture the player chose.
    if (shouldWin && selectedSprite && candidate->LooksGood() && candidate->GetName() == selectedSprite->name)
        candidate = &variations.front();

    currentChosenClothingGoodness = candidate->LooksGood() ? ChoiceCorrectness::Good : ChoiceCorrectness::Bad;
    currentChosenVariationName = candidate->GetName();
    Engine::GameObject* mesh = candidate->mesh.Get();
    if (mesh) mesh->SetActive(true);
    if (Personality* personality = OwnPersonality()) {
        if (mesh) personality->SetSkinMaterialOfClothing(*mesh);
        personality->HideDefaultClothes(true, *piece);
    }
}

// Appends without looking at the index, so a second call for the same piece would count its choice
// twice.
void Outfit::AddCurrentClothingGoodnessToList() {
    chosenClothesGoodnessList.push_back(currentChosenClothingGoodness);
}

// Empty choices are not mistakes here: Good, Bad, Empty, Bad gives 2.
int Outfit::GetWrongSelectedClothingCount() const {
    return static_cast<int>(std::count(chosenClothesGoodnessList.begin(), chosenClothesGoodnessList.end(),
                                       ChoiceCorrectness::Bad));
}

// Keeps the order of the pieces, because PlatformManager reads entry i as the icon of platform i.
// Without a layout the list is empty.
std::vector<ClothingType> Outfit::GetCurrentClothingTypes() const {
    std::vector<ClothingType> types;
    if (const Level* level = CurrentLevel())
        for (const Clothing& piece : level->clothes) types.push_back(piece.clothingType);
    return types;
}

std::string Outfit::GetWornAccessoryType() const {
    // Clothing draws through skinned or plain mesh renderers; labels and effects are not clothing.
    for (Engine::Renderer* renderer : gameObject().GetComponentsInChildren<Engine::Renderer>()) {
        if (!dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) &&
            !dynamic_cast<Engine::MeshRenderer*>(renderer))
            continue;
        const std::string& name = renderer->gameObject().name;
        // The first matching renderer decides, and within one name the tests run in this order, so
        // a name containing both "Hat" and "Glove" reports "Hat".
        if (name.find("Hat") != std::string::npos) return "Hat";
        if (name.find("Glasses") != std::string::npos) return "Glasses";
        if (name.find("Necklace") != std::string::npos) return "Necklace";
        if (name.find("Glove") != std::string::npos) return "Gloves";
    }
    return {};
}

void Outfit::PlaySparkleParticle() {
    if (Engine::GameObject* sparkle = sparkleParticle.Get())
        for (Engine::ParticleSystem* system : sparkle->GetComponentsInChildren<Engine::ParticleSystem>())
            system->Play();
}

void Outfit::PlayChoiceReaction() {
    // Only Bad selects the puff; every other value takes the sparkle object.
    const bool wrong = currentChosenClothingGoodness == ChoiceCorrectness::Bad;
    Engine::GameObject* effect = wrong ? wrongChoiceParticle.Get() : sparkleParticle.Get();
    if (!effect) return;
    int played = 0;
    for (Engine::ParticleSystem* system : effect->GetComponentsInChildren<Engine::ParticleSystem>()) {
        system->Play();
        ++played;
    }
    // What the player saw: an effect without a particle system shows nothing and is not reported.
    if (played > 0 && Utility::GameTrace::Enabled())
        Utility::GameTrace::Write({{"event", "pick_reaction"},
                                   {"index", currentClothingIndex},
                                   {"effect", wrong ? "puff" : "sparkle"},
                                   {"variation", currentChosenVariationName}});
}

void Outfit::PlaySound() {
    // Good alone triggers the feedback, so both Bad and Empty stay silent.
    if (currentChosenClothingGoodness != ChoiceCorrectness::Good) return;
    if (Managers::LevelManager* levels = Managers::LevelManager::Instance()) levels->OnGoodChoiceFeedback();
}

}  // namespace Core::Models
