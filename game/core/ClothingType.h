/*
 * Numbers the clothing kinds and gives each a printable name, usable at compile time.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The kind of clothing piece a runway platform offers.
enum class ClothingType : int32_t {
    Hair = 0,
    Dress = 1,
    Top = 2,
    Bottom = 3,
    Shoes = 4,
    Accessories = 5,
};

constexpr std::string_view ToString(ClothingType value) {
    switch (value) {
        case ClothingType::Hair:
            return "Hair";
        case ClothingType::Dress:
            return "Dress";
        case ClothingType::Top:
            return "Top";
        case ClothingType::Bottom:
            return "Bottom";
        case ClothingType::Shoes:
            return "Shoes";
        case ClothingType::Accessories:
            return "Accessories";
    }
    // Reached only by a value cast from outside the enumeration, which gives an empty view. Having
    // no default label lets compilers warn about an unhandled kind.
    return {};
}
