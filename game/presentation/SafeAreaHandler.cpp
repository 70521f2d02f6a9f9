/*
 * Turns the screen's safe area and the banner height into normalized anchors, then applies them to
 * a child rect or, failing that, to the canvas's content anchors. Components join a shared static
 * list in Awake and leave it in OnDestroy, which is how the static change handlers and size
 * queries reach them. The last seen resolution, orientation and safe area are shared too. Of the
 * three change handlers, only the safe area one lays the canvases out again; the other two just
 * refresh the shared record.
 */
#include "game/presentation/SafeAreaHandler.h"

#include <algorithm>
#include <string>

#include "game/presentation/GameTrace.h"
#include "game/presentation/Printer.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "sdk/core/Tavik.h"

namespace OVRA::Utils {

using Engine::Screen;

void SafeAreaHandler::Awake() {
    // The search keeps a repeated Awake from listing the component twice, which would lay it out
    // twice per change.
    if (std::find(helpers.begin(), helpers.end(), this) == helpers.end()) helpers.push_back(this);
    canvas = GetComponent<Engine::Canvas>();
    rectTransform = GetComponent<Engine::RectTransform>();
    if (Engine::Transform* child = transform().Find("SafeArea"))
        safeAreaTransform = child->gameObject().GetComponent<Engine::RectTransform>();
    // Seeded by the first handler only: a later Awake that overwrote lastSafeArea could make
    // SafeAreaChanged see no difference and skip the handlers laid out earlier.
    if (!screenChangeVarsInitialized) {
        isLandscape_ = Screen::orientation() == Engine::ScreenOrientation::Landscape;
        lastResolution = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        lastSafeArea = Screen::safeArea();
        screenChangeVarsInitialized = true;
    }
}

void SafeAreaHandler::Start() {
    ApplySafeArea();
}

void SafeAreaHandler::OnDestroy() {
    helpers.erase(std::remove(helpers.begin(), helpers.end(), this), helpers.end());
}

int SafeAreaHandler::BannerOffsetPixels() {
    TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance();
    if (!tavik || !tavik->ShouldShowBanner()) return 0;
    // A reported height of zero counts as a real height; only a negative one falls through to the
    // dp estimate.
    if (bannerHeightPixels >= 0) return bannerHeightPixels;
    // dp × dpi / 160, truncated, as the SDK converts.
    const float dp = tavik->IsTablet() ? 90.0f : 50.0f;
    // For example, a phone at 420 dpi gives 50 × 420 / 160 = 131.25, so 131 pixels.
    return static_cast<int>(dp * Screen::dpi() / 160.0f);
}

std::pair<glm::vec2, glm::vec2> SafeAreaHandler::AnchorsFor(glm::vec4 r, glm::vec2 screen, int bannerPixels) {
    // A screen without a size would mean dividing by zero, so the content gets the full stretch
    // instead.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {glm::vec2(0.0f), glm::vec2(1.0f)};
    // The banner lifts only the bottom edge, on top of any inset already there. With area (0, 100,
    // 1080, 2200), a 1080 × 2400 screen and a 131 pixel banner, the bottom anchor is 231 / 2400 ≈
    // 0.096 and the top one stays 2300 / 2400 ≈ 0.958.
    const glm::vec2 min = glm::vec2(r.x, r.y) + glm::vec2(0.0f, static_cast<float>(bannerPixels));
    const glm::vec2 max{r.x + r.z, r.y + r.w};
    return {min / screen, max / screen};
}

void SafeAreaHandler::ApplySafeArea() {
    Engine::Canvas* target = canvas.Get();
    // Past this check there is either a child rect or a canvas, which the unguarded use of target
    // at the end relies on.
    if (!safeAreaTransform && !(fitCanvasContent && target)) return;
    const int banner = BannerOffsetPixels();
    if (banner > 0) Printer::Print("BANNER OFFSET: " + std::to_string(banner));
    const glm::vec4 area = Screen::safeArea();
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const auto [min, max] = AnchorsFor(area, screen, banner);
    if (Core::Utility::GameTrace::Enabled()) {
        // The insets the area leaves (left, top, right, bottom; pixels, y up), as --safe-area names them.
        const int left = static_cast<int>(area.x), bottom = static_cast<int>(area.y);
        const int right = static_cast<int>(screen.x - area.x - area.z),
                  top = static_cast<int>(screen.y - area.y - area.w);
        Core::Utility::GameTrace::Write({{"event", "safe_area"},
                                         {"canvas", gameObject().name},
                                         {"insets", {left, top, right, bottom}},
                                         {"banner", banner},
                                         {"screen", {static_cast<int>(screen.x), static_cast<int>(screen.y)}},
                                         {"anchorMin", {min.x, min.y}},
                                         {"anchorMax", {max.x, max.y}}});
    }
    if (Engine::RectTransform* area = safeAreaTransform.Get()) {
        area->SetAnchors(min, max);
        // The anchors alone define the rect, so any leftover size or offset would push it off the
        // safe area.
        area->sizeDelta = glm::vec2(0.0f);
        area->anchoredPosition = glm::vec2(0.0f);
        return;
    }
    target->contentAnchorMin = min;
    target->contentAnchorMax = max;
}

void SafeAreaHandler::OrientationChanged() {
    lastResolution = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    isLandscape_ = Screen::orientation() == Engine::ScreenOrientation::Landscape;
}

void SafeAreaHandler::ResolutionChanged() {
    const glm::vec2 now{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (now == lastResolution) return;
    lastResolution = now;
    // Judged by the dimensions here, not by the reported orientation; a square screen counts as
    // portrait.
    isLandscape_ = now.y < now.x;
}

void SafeAreaHandler::SafeAreaChanged() {
    const glm::vec4 now = Screen::safeArea();
    if (now == lastSafeArea) return;
    lastSafeArea = now;
    for (SafeAreaHandler* helper : helpers) helper->ApplySafeArea();
}

glm::vec2 SafeAreaHandler::GetCanvasSize() {
    if (helpers.empty()) return glm::vec2(0.0f);
    const Engine::RectTransform* rt = helpers.front()->rectTransform.Get();
    return rt ? rt->rect().size() : glm::vec2(0.0f);
}

glm::vec2 SafeAreaHandler::GetSafeAreaSize() {
    // The first registered handler with a child rect answers; if none has one, the canvas size
    // stands in.
    for (SafeAreaHandler* helper : helpers)
        if (const Engine::RectTransform* area = helper->safeAreaTransform.Get()) return area->rect().size();
    return GetCanvasSize();
}

}  // namespace OVRA::Utils
