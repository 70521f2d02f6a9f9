/*
 * Converts between pixels and density-independent units using the screen's dpi, and measures its
 * diagonal in inches.
 */
#include "sdk/core/PixelDpConverter.h"

#include <cmath>

#include "platform/app/Screen.h"

namespace TavikSdk::Internal::Utilities {

int PixelDpConverter::ConvertPixelsToDp(float pixels) {
    // Truncates toward zero: at 320 dpi the scale is 2, so 101 pixels give 50.
    return static_cast<int>(pixels / (Engine::Screen::dpi() / 160.0f));
}

int PixelDpConverter::ConvertDpToPixels(float dp) {
    return static_cast<int>(Engine::Screen::dpi() / 160.0f * dp);
}

float PixelDpConverter::DeviceDiagonalSizeInInches() {
    const float dpi = Engine::Screen::dpi();
    const float widthInches = static_cast<float>(Engine::Screen::width()) / dpi;
    const float heightInches = static_cast<float>(Engine::Screen::height()) / dpi;
    return std::sqrt(widthInches * widthInches + heightInches * heightInches);
}

}  // namespace TavikSdk::Internal::Utilities
