/*
 * Keeps the player's progress, gems and shop prices within fixed limits and converts the record to
 * and from JSON. Changes to counters, gems and prices go through saturating additions, so they
 * stop at a bound instead of wrapping. ToJson writes the fields as they stand. FromJson reads them
 * onto a default Player, checks list sizes and then value ranges, and rejects the whole record on
 * any error, so a caller never gets a half-read player.
 */
#include "game/data/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/data/Json.h"

namespace Core::Models {
namespace {

// Lists are read here rather than through Engine::Json::Read, whose list path trips a false GCC 12
// -Wrestrict warning in optimised builds.
bool ConvertIntList(const nlohmann::json& value, const std::string& key, std::vector<int>& out,
                    Engine::JsonErrors& errors) {
    if (!value.is_array()) {
        errors.Add(key, fmt::format("expected an array, got {}", Engine::Json::Detail::Describe(value)));
        return false;
    }
    // Items gather in a local list, and out is replaced only when all have converted. The first
    // bad item ends the read and is named by position, such as lastTabCosts[2].
    std::vector<int> items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        Engine::Json::Detail::Problem problem;
        int item = 0;
        if (!Engine::Json::Detail::Convert(value[i], item, problem)) {
            errors.Add(fmt::format("{}[{}]", key, i), problem.what);
            return false;
        }
        items.push_back(item);
    }
    out = std::move(items);
    return true;
}

// A missing key or null leaves the field as it is.
bool ReadIntList(const nlohmann::json& obj, std::string_view key, std::vector<int>& field,
                 Engine::JsonErrors& errors) {
    const nlohmann::json* value = Engine::Json::Detail::Find(obj, key, errors);
    // False covers both an absent value and a failed conversion; the two differ only in whether
    // errors gained an entry.
    return value && ConvertIntList(*value, std::string(key), field, errors);
}

bool ReadIntLists(const nlohmann::json& obj, std::string_view key, std::vector<std::vector<int>>& field,
                  Engine::JsonErrors& errors) {
    const nlohmann::json* value = Engine::Json::Detail::Find(obj, key, errors);
    if (!value) return false;
    if (!value->is_array()) {
        errors.Add(key, fmt::format("expected an array, got {}", Engine::Json::Detail::Describe(*value)));
        return false;
    }
    std::vector<std::vector<int>> lists(value->size());
    // The position becomes part of the inner key, so a bad first item in the second list is
    // reported as lastUsedShopElements[1][0].
    for (size_t i = 0; i < value->size(); ++i)
        if (!ConvertIntList((*value)[i], fmt::format("{}[{}]", key, i), lists[i], errors)) return false;
    field = std::move(lists);
    return true;
}

// a + b kept within min..Player::MaxValue, in 64 bits so no sum can wrap on the way.
int SaturatedAdd(int a, long long b, int min = 0) {
    // With the default floor, 5 and -8 give 0, not -3.
    return static_cast<int>(
        std::clamp(static_cast<long long>(a) + b, static_cast<long long>(min), static_cast<long long>(Player::MaxValue)));
}

// The balance itself is not checked against purchases (the shop guards them), so it may dip below zero, but
// no further than it may rise.
int SaturatedGems(int gems, long long change) {
    // The lower bound mirrors the upper one, so 5 gems less 8 gives -3 here.
    return SaturatedAdd(gems, change, -Player::MaxValue);
}

// Both bounds are inclusive. A value outside them is only recorded, so one pass can list several
// fields.
void CheckRange(int value, int min, std::string_view key, Engine::JsonErrors& errors) {
    if (value < min || value > Player::MaxValue)
        errors.Add(key, fmt::format("{} is out of range ({} to {})", value, min, Player::MaxValue));
}

// Values the game can never write; taken as they stand they would hang the level lookup or overflow.
void CheckRanges(const Player& p, Engine::JsonErrors& errors) {
    CheckRange(p.levelId, 1, "levelId", errors);
    CheckRange(p.finishedLevelCount, 0, "finishedLevelCount", errors);
    // Uses the same bounds as SaturatedGems, so a negative balance the game itself produced can be
    // read back.
    CheckRange(p.gemCount, -Player::MaxValue, "gemCount", errors);
    CheckRange(p.lastGiftboxShownLevelId, 0, "lastGiftboxShownLevelId", errors);
    if (p.lastThreeLevels.size() > 3)
        errors.Add("lastThreeLevels", fmt::format("holds {} results, at most 3", p.lastThreeLevels.size()));
    for (int result : p.lastThreeLevels)
        if (result != 1 && result != -1)
            errors.Add("lastThreeLevels", fmt::format("{} is neither a win (1) nor a loss (-1)", result));
    // -1 marks a tab not sold for gems and is let through; any other negative cost, such as -2, is
    // an error.
    for (int cost : p.lastTabCosts)
        if (cost != -1) CheckRange(cost, 0, "lastTabCosts", errors);
}

}  // namespace

void Player::LevelPassed() {
    // SaturatedAdd may return 0, but level ids start at 1 and FromJson rejects less, hence the
    // second floor: -5 gives 0, then 1.
    levelId = std::max(1, SaturatedAdd(levelId, 1));
}

void Player::IncreaseFinishedLevelCount() {
    finishedLevelCount = SaturatedAdd(finishedLevelCount, 1);
}

void Player::UpdateLevelStatusList(int lastGameStatus) {
    // Newest result last, oldest dropped: 1, -1, 1 followed by -1 leaves -1, 1, -1. Pass only 1 or
    // -1, because FromJson rejects a saved record holding anything else.
    lastThreeLevels.push_back(lastGameStatus);
    while (lastThreeLevels.size() > 3) lastThreeLevels.erase(lastThreeLevels.begin());
}

void Player::IncreaseCoins(int amount) {
    gemCount = SaturatedGems(gemCount, amount);
}

void Player::DecreaseCoins(int amount) {
    // Widened before the negation, since negating the smallest int would overflow.
    gemCount = SaturatedGems(gemCount, -static_cast<long long>(amount));
}

void Player::SetLastTabCost(int tabIndex, int cost) {
    // The index must be a valid tab: at() throws std::out_of_range otherwise, and a negative index
    // becomes a huge size_t and throws too.
    lastTabCosts.at(static_cast<size_t>(tabIndex)) = cost;
}

// Computes the price after the next one without storing it. A cost of 100 with an increase of 50
// gives 150.
int Player::TabNextCostOfNextPurc(int tabIndex) const {
    const int cost = lastTabCosts.at(static_cast<size_t>(tabIndex));
    const int increase = Constants::TabCostInc.at(static_cast<size_t>(tabIndex));
    // A tab not sold for gems (-1) keeps its plain sum; a price stops at the largest value.
    if (cost < 0 || increase < 0) return cost + increase;
    return SaturatedAdd(cost, increase);
}

void Player::TabElementBought(int tabIndex) {
    // Charge first, then raise the price. With a cost of 100 and an increase of 50 the player pays
    // 100 and 150 is stored; the other order would charge 150.
    DecreaseCoins(lastTabCosts.at(static_cast<size_t>(tabIndex)));
    lastTabCosts.at(static_cast<size_t>(tabIndex)) = TabNextCostOfNextPurc(tabIndex);
}

std::string Player::ToJson() const {
    // ordered_json writes keys in the order they are added, where plain json would sort them. The
    // names must match those FromJson looks up, or a saved field is lost on reading.
    nlohmann::ordered_json json;
    json["levelId"] = levelId;
    json["finishedLevelCount"] = finishedLevelCount;
    json["lastThreeLevels"] = lastThreeLevels;
    json["gemCount"] = gemCount;
    json["openedShopElementIDList"] = openedShopElementIDList;
    json["waitForRewardedAdElementList"] = waitForRewardedAdElementList;
    json["lastUsedShopElements"] = lastUsedShopElements;
    json["lastTabCosts"] = lastTabCosts;
    json["lastGiftboxShownLevelId"] = lastGiftboxShownLevelId;
    return json.dump();
}

Engine::Result<std::optional<Player>> Player::FromJson(std::string_view text) {
    using R = Engine::Result<std::optional<Player>>;
    auto parsed = Engine::Json::Parse(text, "player record");
    if (!parsed) return R::Fail(parsed.error());
    const nlohmann::json& json = *parsed;
    // A JSON null means there is no record, which is a success with an empty optional, unlike text
    // that cannot be read.
    if (json.is_null()) return R::Ok(std::nullopt);
    if (!json.is_object())
        return R::Fail(fmt::format("player record: expected a JSON object, got {}",
                                   Engine::Json::Detail::Describe(json)));

    // Starts from the defaults, so a list the record lacks keeps the value of a new player.
    Player player;
    Engine::JsonErrors errors("player record");
    Engine::Json::Read(json, "levelId", player.levelId, errors);
    Engine::Json::Read(json, "finishedLevelCount", player.finishedLevelCount, errors);
    ReadIntList(json, "lastThreeLevels", player.lastThreeLevels, errors);
    Engine::Json::Read(json, "gemCount", player.gemCount, errors);
    ReadIntList(json, "openedShopElementIDList", player.openedShopElementIDList, errors);
    ReadIntList(json, "waitForRewardedAdElementList", player.waitForRewardedAdElementList, errors);
    // Every tab is indexed 0..3 later; a record with another number of tabs would fail there, so it fails
    // here.
    std::vector<std::vector<int>> worn;
    // Read into a local first, so the number of lists is known to match before they are moved into
    // the player's own.
    if (ReadIntLists(json, "lastUsedShopElements", worn, errors)) {
        if (worn.size() == player.lastUsedShopElements.size())
            std::move(worn.begin(), worn.end(), player.lastUsedShopElements.begin());
        else
            errors.Add("lastUsedShopElements",
                       fmt::format("expected {} lists, got {}", Constants::tabCount, worn.size()));
    }
    std::vector<int> costs;
    // Same staging as above: a list of the wrong length never replaces the default costs, which
    // the tab methods index.
    if (ReadIntList(json, "lastTabCosts", costs, errors)) {
        if (costs.size() == static_cast<size_t>(Constants::tabCount))
            player.lastTabCosts = std::move(costs);
        else
            errors.Add("lastTabCosts",
                       fmt::format("expected {} entries, got {}", Constants::tabCount, costs.size()));
    }
    Engine::Json::Read(json, "lastGiftboxShownLevelId", player.lastGiftboxShownLevelId, errors);
    // Ranges are checked only after a clean read; otherwise a field that failed to convert would
    // be judged by a value that did not come from the record.
    if (!errors.Any()) CheckRanges(player, errors);
    if (errors.Any()) return R::Fail(errors.Text());
    return R::Ok(std::move(player));
}

}  // namespace Core::Models
