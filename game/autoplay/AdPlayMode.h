#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Core::AutoPlay {

// What the autoplay bot does with rewarded offers and the videos they play.
enum class AdPlayMode {
    Watch,  // takes every offer and watches each video to its end
    Close,  // takes every offer and closes each video early, losing the reward
    Mixed,  // per offer: decline, watch to the end or close early
};

std::optional<AdPlayMode> ParseAdPlayMode(std::string_view text);
// "watch | close | mixed".
std::string AdPlayModeNames();

}  // namespace Core::AutoPlay
