#pragma once

#include <memory>
#include <vector>

#include "game/presentation/Sound.h"
#include "platform/audio/AudioClip.h"

namespace Core::Content {

// The game's sounds, synthesized once per process: a soft looping melody per chapter, the shop music and
// short, bright effects under the audio manager's names.
class GameSounds {
public:
    // One record per sound name the game plays; the sources are made by the audio manager.
    static std::vector<Models::Sound> Sounds();
    // The praise jingles of the choice feedback, one per praise picture.
    static const std::vector<std::shared_ptr<Engine::AudioClip>>& FeedbackClips();
};

}  // namespace Core::Content
