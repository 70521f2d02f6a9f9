#include "game/runway/PlatformPart.h"

#include "game/runway/GiftBox.h"

namespace Core::Models {

void PlatformPart::UpdateSprite(ClothingType) {}
void PlatformPart::HidePaths() {}
GiftBox* PlatformPart::GetGiftBox() const {
    return giftBox.Get();
}

}  // namespace Core::Models
