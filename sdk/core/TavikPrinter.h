#pragma once

#include <string>
#include <string_view>

namespace TavikSdk::Internal::Enums {

enum class PrintColor {
    Black = 0,
    Red = 1,
    Green = 2,
    Blue = 3,
    Yellow = 4,
    Orange = 5,
    Purple = 6,
    Cyan = 7,
    Magenta = 8,
    Olive = 9,
    DarkGreen = 10,
    DarkRed = 11,
    DarkOrange = 12,
    Gold = 13,
    Violet = 14,
    LightBlue = 15,
};

}  // namespace TavikSdk::Internal::Enums

namespace TavikSdk::Internal::Utilities {

// The SDK's development printer: silent unless the stored SDK print switch is on.
class TavikPrinter {
public:
    static void Print(std::string_view text, Enums::PrintColor color = Enums::PrintColor::Black);
    static std::string GetColorString(Enums::PrintColor color);
    static std::string GetColoredText(std::string_view text, std::string_view color);
};

}  // namespace TavikSdk::Internal::Utilities
