#pragma once

#include <glm/glm.hpp>

namespace Engine {

enum class ScreenOrientation { Portrait, Landscape };

// Pixel size of the window (or of the headless surface), its density and the safe area.
// The window layer sets these; headless runs keep the default 540 x 960 portrait surface.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    // Safe area in pixels with origin bottom-left (x, y, width, height), like the engines report it.
    static glm::vec4 safeArea();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Insets in pixels from the left, top, right and bottom edges (a simulated notch).
    static void SetSafeAreaInsets(int left, int top, int right, int bottom);
    static glm::ivec4 safeAreaInsets();
};

}  // namespace Engine
