#pragma once

#include "game/core/ClothingType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Core::Models {

class GiftBox;

// One runway platform: the icon of the clothing type chosen on it, its side paths and, on a gift
// platform, the gift box.
class PlatformPart : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> giftboxInsTR;  // not used
    Engine::SpritePtr topSprite, bottomSprite, dressSprite, hairSprite, accessoriesSprite, shoesSprite;
    Engine::Ref<Engine::GameObject> leftPath;
    Engine::Ref<Engine::GameObject> rightPath;
    Engine::Ref<GiftBox> giftBox;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    void UpdateSprite(ClothingType type);
    void HidePaths();
    GiftBox* GetGiftBox() const;
};

}  // namespace Core::Models
