#pragma once

namespace TavikSdk::Api::Enums {

// The stored consent answer; ConsentIgnored is read when nothing is stored.
enum class GdprStatus {
    ConsentGranted = 0,
    ConsentRefused = 1,
    ConsentIgnored = 2,
};

}  // namespace TavikSdk::Api::Enums
