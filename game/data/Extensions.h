#pragma once

#include <concepts>
#include <vector>

namespace Core::Utility {

class Extensions {
public:
    Extensions() = delete;

    // A new list of element clones in the same order: an element's own Clone() when it has one, otherwise
    // its copy.
    template <typename T>
    static std::vector<T> Clone(const std::vector<T>& listToClone) {
        std::vector<T> clones;
        clones.reserve(listToClone.size());
        for (const T& item : listToClone) {
            if constexpr (requires {
                              { item.Clone() } -> std::convertible_to<T>;
                          })
                clones.push_back(static_cast<T>(item.Clone()));
            else
                clones.push_back(item);
        }
        return clones;
    }
};

}  // namespace Core::Utility
