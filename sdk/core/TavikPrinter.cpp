/*
 * Writes a line to the engine log at info level, wrapped in a colour tag unless the colour is
 * black. Print checks the SDK's print switch first, then turns the colour into a name and the name
 * into a tag; the two helpers hold no state and ignore the switch.
 */
#include "sdk/core/TavikPrinter.h"

#include "platform/core/Log.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Utilities {

using Enums::PrintColor;

void TavikPrinter::Print(std::string_view text, PrintColor color) {
    if (!TavikUtilities::IsPrintsOn()) return;
    if (color == PrintColor::Black)
        Engine::Log::Info(text);
    else
        Engine::Log::Info(std::string_view(GetColoredText(text, GetColorString(color))));
}

std::string TavikPrinter::GetColorString(PrintColor color) {
    switch (color) {
        case PrintColor::Red:
            return "red";
        case PrintColor::Green:
            return "green";
        case PrintColor::Blue:
            return "blue";
        case PrintColor::Yellow:
            return "yellow";
        case PrintColor::Orange:
            return "orange";
        case PrintColor::Purple:
            return "purple";
        case PrintColor::Cyan:
            return "cyan";
        case PrintColor::Magenta:
            return "magenta";
        case PrintColor::Olive:
            return "olive";
        case PrintColor::DarkGreen:
            return "darkgreen";
        case PrintColor::DarkRed:
            return "darkred";
        case PrintColor::DarkOrange:
            return "darkorange";
        case PrintColor::Gold:
            return "gold";
        case PrintColor::Violet:
            return "violet";
        case PrintColor::LightBlue:
            return "lightblue";
        case PrintColor::Black:
            break;
    }
    // Black lands here, and so does a number outside the enum cast to PrintColor, so the result is
    // never empty.
    return "black";
}

// Both views are copied into a new string, so the result doesn't depend on their lifetime.
std::string TavikPrinter::GetColoredText(std::string_view text, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

}  // namespace TavikSdk::Internal::Utilities
