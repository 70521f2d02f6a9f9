/*
 * Matches three exact, case-sensitive words to ad modes, any other text to nullopt; the help
 * string lists them by hand.
 */
#include "game/autoplay/AdPlayMode.h"

namespace Core::AutoPlay {

std::optional<AdPlayMode> ParseAdPlayMode(std::string_view text) {
    if (text == "watch") return AdPlayMode::Watch;
    if (text == "close") return AdPlayMode::Close;
    if (text == "mixed") return AdPlayMode::Mixed;
    return std::nullopt;
}

std::string AdPlayModeNames() {
    return "watch | close | mixed";
}

}  // namespace Core::AutoPlay
