#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

namespace Core::Models {

// Keeps a particle effect's start rotation and size in line with the object holding it.
class PArticleAligner : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> ps;
    Engine::Ref<Engine::ParticleSystem> main;  // the system whose start settings are written

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Core::Models
