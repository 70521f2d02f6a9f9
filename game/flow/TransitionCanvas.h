#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ease.h"
#include "platform/core/Object.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace Engine

namespace Core::Managers {
class CanvasManager;
class GameManager;
}  // namespace Core::Managers

namespace Core::Ui {

// The full-screen cover between levels: it fades in, the next level loads behind it, and it fades out. A
// revenge round uses the variant with two images that slide in; the shop uses a plain cover and reveal.
// The cover's object is inactive while not in use.
class TransitionCanvas : public Engine::Component {
public:
    static constexpr float FadeInDuration = 0.4f;
    static constexpr Engine::Ease FadeInEase = Engine::Ease::OutSine;
    static constexpr float FadeOutDuration = 0.4f;
    static constexpr Engine::Ease FadeOutEase = Engine::Ease::InSine;
    // How long the cover stays after the load: interstitial variant A, variant B, a revenge round.
    static constexpr float CoverDurationVariantA = 1.6f;
    static constexpr float CoverDurationVariantB = 1.0f;
    static constexpr float CoverDurationRevenge = 2.0f;
    static constexpr float JustOpenCloseCoverDuration = 2.2f;
    static constexpr float RevengeImageStartX = 400.0f;
    static constexpr float RevengeImageEndX = 200.0f;

    // Scene data.
    Engine::Ref<Engine::GameObject> defaultLoadingImage;
    Engine::Ref<Engine::GameObject> defaultLoadingText;
    Engine::Ref<Engine::GameObject> revengeLoadingText;
    Engine::Ref<Engine::Image> revengeImage1;
    Engine::Ref<Engine::Image> revengeImage2;
    // Taken at each use.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Managers::CanvasManager> canvasManager;
    Engine::Ref<Managers::GameManager> gameManager;

    // Covers the screen, loads the next level (or the revenge round) behind the cover and uncovers it.
    void Animate(bool takeRevenge);
    void AnimateRevengeImages();
    void JustOpenClose(float fadeInDuraton, float fadeOutDuration);

private:
    void TakeReferences();
    void ResetRevengeImages();
    void ShowDefaultCover(bool show);
};

}  // namespace Core::Ui
