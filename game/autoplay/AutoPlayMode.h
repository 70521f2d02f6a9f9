#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Core::AutoPlay {

// How the autoplay bot answers the clothing choices.
enum class AutoPlayMode {
    Good,     // the variation that looks good, then apply
    Bad,      // a wrong one, then apply
    Random,   // any of the three, then apply
    Timeout,  // never taps: every panel runs out of time
    Mixed,    // per choice one of: good pick, wrong pick, change of mind, no pick
};

std::optional<AutoPlayMode> ParseAutoPlayMode(std::string_view text);
std::string ToString(AutoPlayMode mode);
// "good | bad | random | timeout | mixed", for help texts and errors.
std::string AutoPlayModeNames();

}  // namespace Core::AutoPlay
