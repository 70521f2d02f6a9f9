#pragma once

#include <string>
#include <vector>

namespace Core::Models {

// A plain serialisable level record: an id and its targets. The level cycle does not use it.
struct Level {
    int id = 0;
    std::vector<int> targets;

    // "Level <id>:\nPENS\n" then "Pen <t>\n" per target, in order.
    std::string ToString() const {
        std::string text = "Level " + std::to_string(id) + ":\nPENS\n";
        for (int target : targets) text += "Pen " + std::to_string(target) + "\n";
        return text;
    }

    bool operator==(const Level&) const = default;
};

}  // namespace Core::Models
