/*
 * Shows the icon for a clothing type on a platform and switches off its side paths. UpdateSprite
 * copies one of the sprites held by the part into its renderer, and does nothing when the part has
 * no renderer.
 */
#include "game/runway/PlatformPart.h"

#include "game/runway/GiftBox.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Core::Models {

void PlatformPart::UpdateSprite(ClothingType type) {
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    switch (type) {
        case ClothingType::Hair:
            renderer->sprite = hairSprite;
            return;
        case ClothingType::Dress:
            renderer->sprite = dressSprite;
            return;
        case ClothingType::Top:
            renderer->sprite = topSprite;
            return;
        case ClothingType::Bottom:
            renderer->sprite = bottomSprite;
            return;
        case ClothingType::Shoes:
            renderer->sprite = shoesSprite;
            return;
        case ClothingType::Accessories:
            renderer->sprite = accessoriesSprite;
            return;
    }
    // Each case returns, so only a type without a case gets here; clearing the sprite keeps the
    // previous icon from staying.
    renderer->sprite = nullptr;
}

void PlatformPart::HidePaths() {
    if (leftPath) leftPath->SetActive(false);
    if (rightPath) rightPath->SetActive(false);
}

GiftBox* PlatformPart::GetGiftBox() const {
    return giftBox.Get();
}

}  // namespace Core::Models
