#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UiRect.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace OVRA::Utils {

// Keeps a canvas's content inside the device's safe area (below a notch) and above the advertisement
// banner: the child "SafeArea" takes the safe area's anchors. A canvas whose screens sit directly under it
// (their paths stay "Canvas/<Screen>/…") sets fitCanvasContent instead, and the canvas lays all its
// children out in that area; their full-screen backdrops carry an Engine::ScreenFill.
class SafeAreaHandler : public Engine::Component {
public:
    bool fitCanvasContent = false;

    // The banner's height in pixels when the ad layer reports one; below zero the standard banner of 90 dp
    // on a tablet or 50 dp on a phone.
    static inline int bannerHeightPixels = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ApplySafeArea();

    static void OrientationChanged();
    static void ResolutionChanged();
    static void SafeAreaChanged();
    static glm::vec2 GetCanvasSize();
    static glm::vec2 GetSafeAreaSize();
    static bool isLandscape() { return isLandscape_; }

    // The content anchors (min, max) for a safe area (pixels, origin bottom-left), a screen size and a
    // banner height in pixels (0 when no banner shows).
    static std::pair<glm::vec2, glm::vec2> AnchorsFor(glm::vec4 safeArea, glm::vec2 screen, int bannerPixels);
    // The banner offset in pixels the handler uses now: 0 when the SDK shows no banner.
    static int BannerOffsetPixels();

    static inline std::vector<SafeAreaHandler*> helpers;

private:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> safeAreaTransform;

    static inline bool screenChangeVarsInitialized = false;
    static inline bool isLandscape_ = false;
    static inline glm::vec2 lastResolution{0.0f};
    static inline glm::vec4 lastSafeArea{0.0f};
};

}  // namespace OVRA::Utils
