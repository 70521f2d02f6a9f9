#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "sdk/core/TavikConfig.h"

namespace TavikSdk::Internal::Utilities {

// The SDK's own player-facing texts (assets/Tavik/TavikStrings.json). They are merged into the engine's
// string table beside the game's the first time one is asked for, so the SDK's screens follow the interface
// language whichever screen the game shows first.
class TavikTexts {
public:
    static constexpr const char* AssetPath = Api::TavikConfig::StringsPath;

    static std::string Get(std::string_view key);
    static std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
};

}  // namespace TavikSdk::Internal::Utilities
