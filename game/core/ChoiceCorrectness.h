#pragma once

#include <cstdint>
#include <string_view>

// How good one clothing choice was; the jury reads one entry per clothing piece.
enum class ChoiceCorrectness : int32_t {
    Good = 0,
    Bad = 1,
    Empty = 2,  // no variation was chosen
};

constexpr std::string_view ToString(ChoiceCorrectness value) {
    switch (value) {
        case ChoiceCorrectness::Good:
            return "Good";
        case ChoiceCorrectness::Bad:
            return "Bad";
        case ChoiceCorrectness::Empty:
            return "Empty";
    }
    return {};
}
