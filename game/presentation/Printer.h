#pragma once

#include <string>
#include <string_view>

#include "game/presentation/PrintColor.h"

namespace OVRA::Utils {

// The game's development console printer: silent unless Constants::IsPrintsOn.
class Printer {
public:
    Printer() = delete;

    static void Print(std::string_view text, PrintColor color = PrintColor::Black);
    // "black" for Black and for any value outside the enumeration.
    static std::string GetColorString(PrintColor color);
    static std::string GetColoredText(std::string_view text, std::string_view color);
};

}  // namespace OVRA::Utils
