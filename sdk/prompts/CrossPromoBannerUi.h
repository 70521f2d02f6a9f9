#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/VideoClip.h"

namespace Engine {
class ClipPlayer;
class RectTransform;
class Transform;
}  // namespace Engine

namespace TavikSdk::Internal::Ui {

// An image drawn turned by its transform's local z rotation (interface elements otherwise ignore rotation).
class RotatingImage : public Engine::Image {
public:
    void PopulateMesh(Engine::UiMesh& mesh, const Engine::UiRect& rect, const Engine::UiMeshContext& context) override;
};

// Clips by asset path, read once per run.
Engine::VideoClipPtr LoadPromoClip(const std::string& assetPath);

// A small banner advertising another game of the publisher: a looping clip in a frame with a shine turning
// behind it. One lives in the game scene; once tapped it never shows again (stored across launches).
class CrossPromoBannerUi : public Engine::Component {
public:
    static constexpr const char* CrossPromoBannerTappedKey = "tavikCrossPromoBannerTapped";
    static constexpr const char* ObjectName = "CrossPromoBannerUi";

    glm::vec3 rotateSpeed{0.0f, 0.0f, -6.0f};
    float rotateDuration = 0.1f;
    Engine::Ref<Engine::RectTransform> containerRt;
    Engine::Ref<Engine::ClipPlayer> videoPlayer;
    Engine::Ref<RotatingImage> shineImage;
    Engine::Tween shineTween;
    std::string url;

    void Initialize(const std::string& address, const std::string& clipPath);
    void Show();
    void Hide();
    bool CanShow() const;
    // Bound to the banner.
    void CrossPromoButtonTapped();
    void OnDisable() override;

    static bool IsCrossPromoBannerTapped();
    static void SetCrossPromoBannerTapped();
    static void OpenUrl(const std::string& address);
    void DebugShow();
    void DebugHide();

    bool isShown() const;

    // Adds the banner, hidden, to the active scene.
    static CrossPromoBannerUi& Build();
};

}  // namespace TavikSdk::Internal::Ui
