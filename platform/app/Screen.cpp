/*
 * Keeps one process-wide record of surface size, density and edge insets, which the setters
 * overwrite and the getters read afresh, so a resize shows at once in the orientation and the safe
 * area.
 */
#include "platform/app/Screen.h"

namespace Engine {
namespace {
struct ScreenState {
    int width = 540, height = 960;
    float dpi = 160.0f;
    glm::ivec4 insets{0};
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() {
    return S().height >= S().width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}
// Here y is the bottom inset: 540 x 960 with insets 0, 80, 0, 20 gives (0, 20, 540, 860).
glm::vec4 Screen::safeArea() {
    auto& s = S();
    return {static_cast<float>(s.insets.x), static_cast<float>(s.insets.w),
            static_cast<float>(s.width - s.insets.x - s.insets.z), static_cast<float>(s.height - s.insets.y - s.insets.w)};
}
void Screen::SetSize(int width, int height) {
    // Zero or negative sizes become 1.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetSafeAreaInsets(int left, int top, int right, int bottom) { S().insets = {left, top, right, bottom}; }
glm::ivec4 Screen::safeAreaInsets() { return S().insets; }

}  // namespace Engine
