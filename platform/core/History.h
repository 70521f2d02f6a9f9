#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// The in-memory histories the engine keeps for tests to read back (log lines, sounds, haptics): the latest
// `limit` entries, dropping the oldest tenth at a time so appending stays cheap. A limit of 0 keeps none,
// which is what the game itself asks for: nothing in a real run reads them, and a long run would otherwise
// carry tens of thousands of entries.
template <typename T>
void AppendToHistory(std::vector<T>& history, size_t limit, T entry) {
    if (limit == 0) return;
    if (history.size() >= limit)
        history.erase(history.begin(),
                      history.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(1, limit / 10)));
    history.push_back(std::move(entry));
}

}  // namespace Engine
