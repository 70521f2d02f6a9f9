#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace TavikSdk::Api {

// What the SDK's prompts do, step by step: each step is an object {"kind": …, "step": …, more fields},
// written to the engine's trace as {"event": "prompt", …} and handed to a listener (tests). Kinds: "review",
// "toast", "cross_promo_banner", "cross_promo_interstitial", "att".
class PromptEvents {
public:
    using Listener = std::function<void(const nlohmann::json&)>;

    // One listener; an empty one stops recording.
    static void SetListener(Listener listener);
    static void Emit(std::string_view kind, std::string_view step,
                     nlohmann::json fields = nlohmann::json::object());
};

}  // namespace TavikSdk::Api
