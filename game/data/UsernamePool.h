#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/IUsernamePool.h"
#include "platform/core/Component.h"
#include "platform/core/Result.h"

namespace Core::Utility {

// The opponent's name pool. The pool is shuffled once per installation and the order is kept in the
// preferences, so the names handed out continue across runs instead of repeating from the start.
class UsernamePool : public Engine::Component, public Interfaces::IUsernamePool {
public:
    static constexpr const char* NextNamePointerKey = "nextNamePointer";
    static constexpr const char* ShuffledNamesKey = "shuffledNames";
    // Where the shipped pool lives, used when the scene sets no names of its own.
    static constexpr const char* NamesAssetPath = "Data/Names";

    // The stored form of the shuffled order: {"names":[...]}.
    struct UsernameData {
        std::vector<std::string> names;
    };

    // Scene data: the raw name pool.
    std::vector<std::string> names;

    void Start() override;

    std::string GetNextName() override;
    std::vector<std::string> GetMixedNamesForAnimation(int count) override;

    // Whether the shipped pool can be read: a non-empty list of names; the error names the file and the key.
    static Engine::Status CheckNamesAsset();

    // Shuffles a copy of the list, stores it under ShuffledNamesKey and returns it; the list is unchanged.
    static std::vector<std::string> ShuffleSaveAndGetNames(const std::vector<std::string>& rawList);

    // The names of a {"names":[...]} document (the asset or the stored order), or nothing when the text does
    // not map onto one.
    static std::optional<std::vector<std::string>> ReadNames(std::string_view text, std::string_view context);

private:
    std::vector<std::string> PrepareShuffledNames();
    // Callers may ask before this component's Start has run.
    void EnsurePrepared();

    std::vector<std::string> shuffledNames;
};

}  // namespace Core::Utility
