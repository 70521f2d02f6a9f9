#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

// The one seedable generator of the process (xoshiro256**), with our own range mapping so a seed
// gives the same sequence on every standard library.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t NextU64();
    static int RangeInclusive(int minInclusive, int maxInclusive);
    static int RangeExclusive(int minInclusive, int maxExclusive);  // returns min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static bool Chance(float probability);

    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    static uint64_t Below(uint64_t bound);  // uniform in [0, bound)
};

}  // namespace Engine
