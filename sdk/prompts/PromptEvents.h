#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace TavikSdk::Api {

// What the SDK's prompts do, step by step, for whoever records play (the game's trace, tests): each
// event is an object {"kind": …, "step": …, more fields}. Kinds: "review", "toast", "cross_promo_banner",
// "cross_promo_interstitial", "att". Nothing is recorded while no listener is set.
class PromptEvents {
public:
    using Listener = std::function<void(const nlohmann::json&)>;

    // One listener; an empty one stops recording.
    static void SetListener(Listener listener);
    static void Emit(std::string_view kind, std::string_view step,
                     nlohmann::json fields = nlohmann::json::object());
};

}  // namespace TavikSdk::Api
