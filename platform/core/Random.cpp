/*
 * Draws all random values from one shared state, so a result depends on the seed and on every draw
 * made before it. Integer ranges go through Below and floats through Value, both fed by NextU64.
 * Without a call to Seed, a fixed default seed gives the same sequence in each run.
 */
#include "platform/core/Random.h"

namespace Engine {
namespace {

struct State {
    uint64_t s[4];
};

// Advances x by reference, so successive calls in Make fill the four words with different values.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

State Make(uint64_t seed) {
    State st;
    for (auto& v : st.s) v = SplitMix(seed);
    return st;
}

State& S() {
    static State state = Make(0x5eed5eedULL);
    return state;
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) { S() = Make(seed); }

uint64_t Random::NextU64() {
    auto& s = S().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t bound) {
    if (bound <= 1) return 0;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    uint64_t v;
    do v = NextU64();
    while (v >= limit);
    return v % bound;
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // Widened to 64 bits so the full int range cannot overflow; -2 to 3 gives a span of 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int Random::RangeExclusive(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

// The top 53 bits divided by 2^53 - 1, so 1 itself can come out.
float Random::Value() { return static_cast<float>(static_cast<double>(NextU64() >> 11) / 9007199254740991.0); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

bool Random::Chance(float probability) { return Value() < probability; }

}  // namespace Engine
