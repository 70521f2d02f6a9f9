#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace Core::Models {

// One configured sound of the audio manager; it gets its own audio source at start-up.
struct Sound {
    std::string name;  // the key the game plays it by
    std::shared_ptr<Engine::AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    Engine::Ref<Engine::AudioSource> source;  // made by AudioManager::Initialize
};

}  // namespace Core::Models
