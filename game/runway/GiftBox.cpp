#include "game/runway/GiftBox.h"

#include "game/runway/PlatformManager.h"

namespace Core::Models {

void GiftBox::SetElement(std::shared_ptr<Managers::GiftItem> item, Managers::PlatformManager* boxController) {
    accessoryTabElementSO = std::move(item);
    giftBoxController = boxController;
}
void GiftBox::Collide() {}
Engine::Routine GiftBox::PlayParticleAndDisableAfter(float) {
    co_return;
}

}  // namespace Core::Models
