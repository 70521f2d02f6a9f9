#pragma once

#include <cstdint>

namespace OVRA::Utils {

// Colours of the development printer; the numbers index Printer::GetColorString.
enum class PrintColor : int32_t {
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

}  // namespace OVRA::Utils
