#pragma once

#include <string>
#include <vector>

#include "game/runway/Outfit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/render/Material.h"

namespace Engine {
class GameObject;
class Renderer;
class SkinnedMeshRenderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Core::Utility {
class UsernamePool;
}  // namespace Core::Utility

namespace Core::Models {

// The look around a model's clothes: name label, body model (skin and underwear), silhouette, effects.
class Personality : public Engine::Component {
public:
    Engine::Ref<Engine::TextMesh> nameText;
    Engine::MaterialPtr silhouetteMaterial;
    Engine::Ref<Engine::SkinnedMeshRenderer> rootModelMeshRenderer;  // slot 0 is the skin
    Engine::Ref<Utility::UsernamePool> usernamePool;
    Engine::Ref<Engine::GameObject> bikiniTop;
    Engine::Ref<Engine::GameObject> bikiniBot;
    Engine::Ref<Engine::GameObject> tattoo;
    Engine::Ref<Engine::GameObject> sparkleParticle;
    Engine::Ref<Engine::GameObject> leftStarWalkParticle;
    Engine::Ref<Engine::GameObject> rightStarWalkParticle;
    Engine::Ref<Engine::GameObject> heartTrailParticle;
    Engine::Ref<Engine::Transform> leftFootTransform;
    Engine::Ref<Engine::Transform> rightFootTransform;
    std::vector<Engine::MaterialPtr> skins;            // one per body model
    std::vector<Engine::MaterialPtr> bikiniMaterials;  // one per body model
    Engine::MaterialPtr skin;
    Engine::MaterialPtr bikiniMaterial;
    std::vector<Engine::MaterialPtr> defaultMaterials;
    // Body models past skin and underwear: the default hair's colour and the figure's height, by model.
    Engine::Ref<Engine::Renderer> defaultHairRenderer;
    std::vector<Engine::MaterialPtr> hairMaterials;
    std::vector<float> modelHeights;
    // Walk effects after the first four (tattoo, footprints, sparkle, hearts), by effect number - 4.
    std::vector<Engine::Ref<Engine::GameObject>> extraEffects;
    Engine::Tween nameFadeTween;
    bool gotGift = false;

    static inline int ModelIndexOfLastBot = 0;
    static inline std::string NameOfLastBot = "Bot";

    void OnDisable() override;

    void HideDefaultClothes(bool selectedSprite, const Outfit::Clothing& currentClothing);
    void ChangeModel(int index);
    void EnableEffect(int index);
    void DisableEffect(int index);
    void SetSkinMaterialOfClothing(Engine::GameObject& clothing);
    // Footstep hooks, called by the walk and run clips.
    void ShineLeftStarWalkParticle();
    void ShineRightStarWalkParticle();

    std::string GetName() const;
    void SetName();
    void ObtainNameOfPreviousBot();
    void SetNameFromUserNamePool();
    Engine::Routine SelectNameOverTime();
    void HideName();
    void ShowName();
    void ShowSilhouette();
    void RemoveSilhouette(bool useIndexOfLastBot);

private:
    // Replaces a running fade: the label's alpha moves from where it is.
    void FadeName(float alpha);
};

}  // namespace Core::Models
