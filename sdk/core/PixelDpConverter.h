#pragma once

namespace TavikSdk::Internal::Utilities {

// Screen sizes in density-independent units: 160 dots per inch is one unit per pixel.
class PixelDpConverter {
public:
    static int ConvertPixelsToDp(float pixels);
    static int ConvertDpToPixels(float dp);
    static float DeviceDiagonalSizeInInches();
};

}  // namespace TavikSdk::Internal::Utilities
