#include "game/runway/GiftBoxController.h"

namespace Core::Managers {

void GiftBoxController::CheckLevelAndCreateGiftBox() {}

}  // namespace Core::Managers
