/*
 * Places the level's gift box, provided the level is listed in giftboxLevels, is not the last one
 * recorded as shown, and the shop still has an item to offer.
 */
#include "game/runway/GiftBoxController.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/shop/ShopUIController.h"
#include "platform/core/GameObject.h"

namespace Core::Managers {

void GiftBoxController::CheckLevelAndCreateGiftBox() {
    // Done ahead of the checks, so a level without a gift also loses the previous box.
    if (Engine::GameObject* last = lastCreatedBox.Get()) Engine::Destroy(last);
    lastCreatedBox.Reset();
    DataManager* data = DataManager::Instance();
    CanvasManager* canvases = CanvasManager::Instance();
    if (!data || !canvases || !canvases->shopUIController || !giftboxPrefab) return;
    const int levelId = data->Player().levelId;
    if (levelId == data->Player().lastGiftboxShownLevelId) return;
    if (std::find(giftboxLevels.begin(), giftboxLevels.end(), levelId) == giftboxLevels.end()) return;
    // Only asks whether an item exists; the result is not kept.
    if (!canvases->shopUIController->GetAvaiableItemForInGame(1)) return;
    // At the template's own position: the template places itself.
    lastCreatedBox = Engine::Instantiate(giftboxPrefab);
}

}  // namespace Core::Managers
