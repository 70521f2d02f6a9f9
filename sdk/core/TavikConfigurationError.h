#pragma once

#include <stdexcept>
#include <string>

namespace TavikSdk::Api {

// A set-up fault of the SDK (its configuration asset, its object's place in the hierarchy). Raised
// so that a broken build stops at start instead of running with the SDK half there.
class TavikConfigurationError : public std::runtime_error {
public:
    explicit TavikConfigurationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace TavikSdk::Api
