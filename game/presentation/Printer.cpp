/*
 * Writes development messages to the engine log, wrapping them in a colour tag unless the colour
 * is Black, which is logged as plain text.
 */
#include "game/presentation/Printer.h"

#include <array>

#include "game/core/Constants.h"
#include "platform/core/Log.h"

namespace OVRA::Utils {

void Printer::Print(std::string_view text, PrintColor color) {
    if (!Constants::IsPrintsOn) return;
    if (color == PrintColor::Black)
        Engine::Log::Info(text);
    else
        Engine::Log::Info(GetColoredText(text, GetColorString(color)));
}

std::string Printer::GetColorString(PrintColor color) {
    // The order must follow PrintColor's values, as the enum number is the index: DarkGreen is 10
    // and finds "darkgreen".
    static constexpr std::array<std::string_view, 16> Names{
        "black",   "red",   "green",     "blue",    "yellow",     "orange", "purple", "cyan",
        "magenta", "olive", "darkgreen", "darkred", "darkorange", "gold",   "violet", "lightblue"};
    const auto index = static_cast<int>(color);
    if (index < 1 || index >= static_cast<int>(Names.size())) return "black";
    return std::string(Names[static_cast<size_t>(index)]);
}

std::string Printer::GetColoredText(std::string_view text, std::string_view color) {
    std::string out;
    // The 16 covers the fixed markup: 7 characters for "<color=", 1 for ">" and 8 for "</color>".
    out.reserve(text.size() + color.size() + 16);
    out.append("<color=").append(color).append(">").append(text).append("</color>");
    return out;
}

}  // namespace OVRA::Utils
