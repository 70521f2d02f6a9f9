#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Constants.h"
#include "platform/core/Result.h"

namespace Core::Models {

// The persisted player record. Field order is the key order of the stored JSON. Changed only through the
// DataManager, which saves after every change; nothing here saves by itself.
class Player {
public:
    // The largest level id, gem balance, count or price a record may hold; the arithmetic stops there.
    static constexpr int MaxValue = 1'000'000'000;

    int levelId = Constants::InitialLevelId;  // next level to play; never wraps
    int finishedLevelCount = Constants::InitialFinishedLevelCountId;
    std::vector<int> lastThreeLevels;  // +1 win, -1 loss, oldest first, at most three
    int gemCount = Constants::InitialGem;
    std::vector<int> openedShopElementIDList;       // shop element ids owned, in order obtained
    std::vector<int> waitForRewardedAdElementList;  // reserved ids that unlock after a rewarded video
    // Worn element ids per shop tab; a first entry below zero means nothing is worn in that tab.
    std::array<std::vector<int>, Constants::tabCount> lastUsedShopElements{
        std::vector<int>{-1}, std::vector<int>{-1}, std::vector<int>{-1}, std::vector<int>{-1}};
    std::vector<int> lastTabCosts{Constants::InitialTabCosts.begin(), Constants::InitialTabCosts.end()};
    int lastGiftboxShownLevelId = 0;

    void LevelPassed();
    void IncreaseFinishedLevelCount();
    void UpdateLevelStatusList(int lastGameStatus);
    void IncreaseCoins(int amount);
    void DecreaseCoins(int amount);

    // A tab index outside 0..3 is a programming error and throws std::out_of_range.
    void SetLastTabCost(int tabIndex, int cost);
    int TabNextCostOfNextPurc(int tabIndex) const;
    // No balance check: the shop offers the purchase only when the balance suffices.
    void TabElementBought(int tabIndex);

    // Compact JSON, keys in field order.
    std::string ToJson() const;
    // Keys in any order, unknown keys ignored, missing keys keep their new-record value, each list replaced
    // whole. The JSON literal null gives no record; anything else that is not a well-formed record (not an
    // object, a value of the wrong type, not four tab lists) is an error naming the key.
    static Engine::Result<std::optional<Player>> FromJson(std::string_view json);

    bool operator==(const Player&) const = default;
};

}  // namespace Core::Models
