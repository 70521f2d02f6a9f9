#pragma once

#include <string>
#include <vector>

namespace Core::Interfaces {

// Player-like display names for the computer-controlled opponent.
class IUsernamePool {
public:
    virtual ~IUsernamePool() = default;

    // The next name of this installation's order; after the last one it starts again from the first.
    virtual std::string GetNextName() = 0;
    // A run of `count` consecutive names from a random start, wrapping around the end of the pool.
    virtual std::vector<std::string> GetMixedNamesForAnimation(int count) = 0;
};

}  // namespace Core::Interfaces
