/*
 * Translates between autoplay modes and their words through one table, so parsing, printing and
 * the help list agree.
 */
#include "game/autoplay/AutoPlayMode.h"

#include <array>
#include <utility>

namespace Core::AutoPlay {

namespace {

// The size is fixed: with fewer than five rows the rest would be {Good, ""}, and an empty text
// would parse as Good.
constexpr std::array<std::pair<AutoPlayMode, std::string_view>, 5> Names{{
    {AutoPlayMode::Good, "good"},
    {AutoPlayMode::Bad, "bad"},
    {AutoPlayMode::Random, "random"},
    {AutoPlayMode::Timeout, "timeout"},
    {AutoPlayMode::Mixed, "mixed"},
}};

}  // namespace

std::optional<AutoPlayMode> ParseAutoPlayMode(std::string_view text) {
    for (const auto& [mode, name] : Names)
        if (name == text) return mode;
    return std::nullopt;
}

std::string ToString(AutoPlayMode mode) {
    for (const auto& [m, name] : Names)
        if (m == mode) return std::string(name);
    return "?";
}

std::string AutoPlayModeNames() {
    std::string out;
    for (const auto& [mode, name] : Names) out += (out.empty() ? "" : " | ") + std::string(name);
    return out;
}

}  // namespace Core::AutoPlay
