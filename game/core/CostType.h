/*
 * Gives each shop payment kind a fixed number and a name equal to its enumerator, with an empty
 * name for any unlisted value.
 */
#pragma once

#include <cstdint>
#include <string_view>

// How a shop tab's items are paid for.
enum class CostType : int32_t {
    withGem = 0,
    withRewarded = 1,
    inGame = 2,
};

constexpr std::string_view ToString(CostType value) {
    switch (value) {
        case CostType::withGem:
            return "withGem";
        case CostType::withRewarded:
            return "withRewarded";
        case CostType::inGame:
            return "inGame";
    }
    return {};
}
