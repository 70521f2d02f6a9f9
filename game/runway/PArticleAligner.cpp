#include "game/runway/PArticleAligner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace Core::Models {

void PArticleAligner::Start() {
    main = ps;
    if (Engine::ParticleSystem* system = main.Get()) system->main.startRotation3D = true;
}

void PArticleAligner::LateUpdate() {
    Engine::ParticleSystem* system = main.Get();
    Engine::ParticleSystem* source = ps.Get();
    if (!system || !source) return;
    // The engine's start rotations are in degrees, the same unit the holder's Euler angles come in.
    const glm::vec3 euler = transform().eulerAngles();
    system->main.startRotationX = euler.x;
    system->main.startRotationY = euler.y;
    system->main.startRotationZ = euler.z;
    system->main.startSize = transform().localScale.x * source->transform().localScale.x;
}

}  // namespace Core::Models
