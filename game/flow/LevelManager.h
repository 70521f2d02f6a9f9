#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/data/LevelObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

namespace Core::Audio {
class AudioManager;
}  // namespace Core::Audio

namespace Core::Models {
class Outfit;
}  // namespace Core::Models

namespace Core::Managers {

class CanvasManager;
class GameManager;
class PlayerController;

// Holds the level being played, turns a loaded level record into a runway with both models, starts the level
// on the tap and plays the praise after a good clothing choice.
class LevelManager : public Engine::Component {
public:
    static constexpr float ChoiceFeedbackDelay = 0.35f;

    // One praise picture with its voice line.
    struct FeedbackSpriteSoundSet {
        Engine::SpritePtr feedbackSprite;
        std::shared_ptr<Engine::AudioClip> feedbackClip;
    };

    static LevelManager* Instance() { return instance_.Get(); }

    std::optional<Models::LevelObject> level;  // empty until the first load
    // Scene data.
    Engine::Ref<PlayerController> playerController;
    // Taken before the first frame.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<CanvasManager> canvasManager;
    Engine::Ref<Audio::AudioManager> audioManager;
    bool isLevelPlayedBefore = false;  // not used
    // Scene data, put into a random order before the first frame; the order lasts for the whole scene.
    std::vector<FeedbackSpriteSoundSet> feedbackSets;
    int playedFeedbackCount = 0;  // since the scene started, across levels

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void LoadNewLevel(const Models::LevelObject& newLevel, bool takeRevenge);
    void StartLevel();
    void RestartLevel();
    int GetCombinCount() const;
    Models::Outfit* GetLastCreatedOutfit() const;
    int GetLevelId() const { return level ? level->id : -1; }

    void OnGoodChoiceFeedback();
    void ResetAll() { ResetChoiceFeedbackCoroutine(); }
    void ResetChoiceFeedbackCoroutine();

private:
    Engine::Routine HandleChoiceFeedback();

    static inline Engine::Ref<LevelManager> instance_;
    Engine::RoutineHandle choiceFeedbackCoroutine;
};

}  // namespace Core::Managers
