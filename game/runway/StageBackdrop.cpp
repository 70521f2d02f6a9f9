#include "game/runway/StageBackdrop.h"

#include "game/runway/PlatformManager.h"
#include "game/judging/Podium.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Core::Models {

void StageBackdrop::Start() {
    // Found, not asked for: a scene without a runway has nothing to follow and must not get one made.
    platforms = Engine::FindObjectOfType<Managers::PlatformManager>();
}

void StageBackdrop::LateUpdate() {
    const Managers::PlatformManager* manager = platforms.Get();
    const Podium* podium = manager ? manager->lastPodium.Get() : nullptr;
    if (!podium) return;
    transform().localPosition.z = podium->transform().position().z - designPodiumZ;
}

}  // namespace Core::Models
