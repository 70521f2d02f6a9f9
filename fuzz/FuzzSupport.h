#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace Fuzz {

// Once per process: no console lines (a fuzzer runs millions of inputs); assets come from the default root.
inline void Prepare() {
    static const bool prepared = [] {
        Engine::Log::SetConsole(false);
        return true;
    }();
    (void)prepared;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant is a finding: abort so both libFuzzer and the corpus driver report the input.
inline void Require(bool condition, const char* what, std::string_view detail = {}) {
    if (condition) return;
    const std::string details(detail);
    std::fprintf(stderr, "fuzz invariant broken: %s\n%s\n", what, details.c_str());
    std::abort();
}

}  // namespace Fuzz
