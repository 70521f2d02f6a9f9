/*
 * Controls everything about a model that is not a chosen garment: underwear, body materials, walk
 * effects and the name label. ChangeModel stores the current skin, which SetSkinMaterialOfClothing
 * later puts into garments as Outfit dresses them, so the body model should be chosen before the
 * clothes. The opponent's drawn name and body index are static, which lets another Personality
 * instance show the same opponent again. Name drawing runs as a routine and fading as a tween, and
 * both tolerate a label that disappears midway.
 */
#include "game/runway/Personality.h"

#include "game/data/DataManager.h"
#include "game/data/UsernamePool.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/GlobalAnimatorTimeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace Core::Models {

namespace {

constexpr float NameFadeDuration = 0.5f;
constexpr int NameDrawCount = 20;
// Seconds between two drawn names; with 20 names the whole draw lasts about two seconds.
constexpr float NameDrawStep = 0.1f;
// Longer time changes are the runway's slow-down, during which no footprints are left.
constexpr float FootprintMaxTimeChange = 1.5f;
// RemoveSilhouette draws from 0 to this minus one, so skins and bikiniMaterials need at least this
// many entries for each draw to be valid.
constexpr int BodyModelCount = 4;

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

void OpponentNameSeen() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->OnRandomOpponentNameSeen();
}

void ShineStarWalkParticle(const Engine::Ref<Engine::GameObject>& particle,
                           const Engine::Ref<Engine::Transform>& foot) {
    Managers::GlobalAnimatorTimeController* time = Managers::GlobalAnimatorTimeController::Instance();
    // The comparison is strict: a change of exactly 1.5 seconds still leaves footprints, and so
    // does a missing controller.
    if (time && time->duration > FootprintMaxTimeChange) return;
    Engine::GameObject* object = particle.Get();
    Engine::Transform* footTransform = foot.Get();
    if (!object || !footTransform) return;
    object->transform().SetPosition(footTransform->position());
    object->transform().SetParent(footTransform);
    // Inactive means the walk effect is not worn: the particle follows the foot but stays dark.
    if (!object->activeSelf()) return;
    if (auto* system = object->GetComponent<Engine::ParticleSystem>()) system->Play();
}

}  // namespace

void Personality::OnDisable() {
    // Stops the fade where it is, without jumping to its target alpha.
    nameFadeTween.Kill(false);
}

// A dress covers both halves, a top or a bottom only its own, and other types neither. This only
// hides; it never brings the underwear back.
void Personality::HideDefaultClothes(bool selectedSprite, const Outfit::Clothing& currentClothing) {
    if (!selectedSprite) return;
    const ClothingType type = currentClothing.clothingType;
    if (type == ClothingType::Dress || type == ClothingType::Top) SetActive(bikiniTop, false);
    if (type == ClothingType::Dress || type == ClothingType::Bottom) SetActive(bikiniBot, false);
}

void Personality::ChangeModel(int index) {
    // Skin and underwear are required for an index, so both lists are checked before anything
    // changes. Hair colour and height are optional and are skipped further down when their lists
    // are shorter.
    if (index < 0 || index >= static_cast<int>(skins.size()) ||
        index >= static_cast<int>(bikiniMaterials.size())) {
        Engine::Log::Error("Personality {}: no body model {}", gameObject().name, index);
        return;
    }
    // Kept as a member because garments put on later take their skin from here; those already worn
    // are not touched by this method.
    skin = skins[static_cast<size_t>(index)];
    bikiniMaterial = bikiniMaterials[static_cast<size_t>(index)];
    if (Engine::SkinnedMeshRenderer* body = rootModelMeshRenderer.Get()) body->SetMaterial(skin);
    for (const Engine::Ref<Engine::GameObject>& underwear : {bikiniTop, bikiniBot})
        if (Engine::GameObject* object = underwear.Get())
            if (auto* renderer = object->GetComponent<Engine::Renderer>())
                renderer->SetMaterial(bikiniMaterial);
    const auto i = static_cast<size_t>(index);
    if (Engine::Renderer* hair = defaultHairRenderer.Get(); hair && i < hairMaterials.size() && hairMaterials[i])
        hair->SetMaterial(hairMaterials[i]);
    // Only the height varies by model; width and depth are set back to 1.
    if (i < modelHeights.size()) transform().localScale = glm::vec3(1.0f, modelHeights[i], 1.0f);
}

namespace {

// Number 4 maps to entry 0 and number 6 to entry 2. Numbers below 4 become negative and, like
// those past the end, do nothing.
void SetExtraEffect(const std::vector<Engine::Ref<Engine::GameObject>>& effects, int index, bool active) {
    const int extra = index - 4;
    if (extra >= 0 && extra < static_cast<int>(effects.size())) SetActive(effects[static_cast<size_t>(extra)], active);
}

}  // namespace

// Numbers 0 to 3 have their own fields and the rest go to extraEffects. DisableEffect must keep
// the same mapping, or an effect could be switched on and never off.
void Personality::EnableEffect(int index) {
    switch (index) {
        case 0:
            SetActive(leftStarWalkParticle, true);
            SetActive(rightStarWalkParticle, true);
            break;
        case 1:
            SetActive(sparkleParticle, true);
            break;
        case 2:
            SetActive(heartTrailParticle, true);
            break;
        case 3:
            SetActive(tattoo, true);
            break;
        default:
            SetExtraEffect(extraEffects, index, true);
            break;
    }
}

void Personality::DisableEffect(int index) {
    switch (index) {
        case 0:
            SetActive(leftStarWalkParticle, false);
            SetActive(rightStarWalkParticle, false);
            break;
        case 1:
            SetActive(sparkleParticle, false);
            break;
        case 2:
            SetActive(heartTrailParticle, false);
            break;
        case 3:
            SetActive(tattoo, false);
            break;
        default:
            SetExtraEffect(extraEffects, index, false);
            break;
    }
}

void Personality::SetSkinMaterialOfClothing(Engine::GameObject& clothing) {
    // Before a body model is chosen there is no skin to give; the clothing keeps its own.
    if (!skin) return;
    auto* renderer = clothing.GetComponent<Engine::Renderer>();
    if (!renderer) return;
    std::vector<Engine::MaterialPtr> slots = renderer->materials;
    // Only slots whose material name contains "skin" are replaced, so fabric keeps its look. The
    // list is edited as a copy and then assigned back whole.
    for (Engine::MaterialPtr& slot : slots)
        if (slot && slot->name.find("skin") != std::string::npos) slot = skin;
    renderer->materials = std::move(slots);
}

void Personality::ShineLeftStarWalkParticle() {
    ShineStarWalkParticle(leftStarWalkParticle, leftFootTransform);
}

void Personality::ShineRightStarWalkParticle() {
    ShineStarWalkParticle(rightStarWalkParticle, rightFootTransform);
}

std::string Personality::GetName() const {
    const Engine::TextMesh* label = nameText.Get();
    return label ? label->text : std::string();
}

void Personality::SetName() {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    if (Engine::TextMesh* label = nameText.Get())
        label->text = data ? data->GetFirstName() : std::string(" ");
}

void Personality::ObtainNameOfPreviousBot() {
    if (Engine::TextMesh* label = nameText.Get()) label->text = NameOfLastBot;
}

void Personality::SetNameFromUserNamePool() {
    StartRoutine(SelectNameOverTime());
}

// Shows the names one after another and keeps the last as the opponent's. NameOfLastBot is written
// only at the end, so ObtainNameOfPreviousBot called during the draw still gives the earlier name.
Engine::Routine Personality::SelectNameOverTime() {
    Utility::UsernamePool* pool = usernamePool.Get();
    const std::vector<std::string> names =
        pool ? pool->GetMixedNamesForAnimation(NameDrawCount) : std::vector<std::string>();
    const Engine::Ref<Engine::TextMesh> label = nameText;
    if (label) label->text.clear();
    for (const std::string& name : names) {
        OpponentNameSeen();
        co_await Engine::WaitForSeconds(NameDrawStep);
        // The label may have been destroyed during the wait, so it is tested again after each one.
        if (label) label->text = name;
    }
    NameOfLastBot = label ? label->text : std::string();
    OpponentNameSeen();
}

void Personality::HideName() {
    FadeName(0.0f);
}

void Personality::ShowName() {
    FadeName(1.0f);
}

void Personality::FadeName(float alpha) {
    // Killed before the label check, so hiding and showing in quick succession never leaves two
    // tweens pulling at one alpha.
    nameFadeTween.Kill(false);
    const Engine::Ref<Engine::TextMesh> label = nameText;
    if (!label) return;
    nameFadeTween = Engine::Tweens::To(
        label, [label] { return label ? label->color.a : 0.0f; },
        [label](float a) {
            if (label) label->color.a = a;
        },
        alpha, NameFadeDuration);
}

// Saves the body's materials and fills the same number of slots with the silhouette. A second call
// before RemoveSilhouette would save the silhouette itself as the default.
void Personality::ShowSilhouette() {
    Engine::SkinnedMeshRenderer* body = rootModelMeshRenderer.Get();
    if (!body) return;
    defaultMaterials = body->materials;
    body->materials.assign(defaultMaterials.size(), silhouetteMaterial);
}

void Personality::RemoveSilhouette(bool useIndexOfLastBot) {
    // Restoring comes before ChangeModel, which then sets the new skin on the body; in the reverse
    // order the saved materials would overwrite it.
    if (Engine::SkinnedMeshRenderer* body = rootModelMeshRenderer.Get()) body->materials = defaultMaterials;
    // Passing true keeps the static index, so the opponent shows the same body as last time.
    if (!useIndexOfLastBot) ModelIndexOfLastBot = Engine::Random::RangeInclusive(0, BodyModelCount - 1);
    ChangeModel(ModelIndexOfLastBot);
}

}  // namespace Core::Models
