#include "game/data/Player.h"

#include <fmt/format.h>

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
    for (size_t i = 0; i < value->size(); ++i)
        if (!ConvertIntList((*value)[i], fmt::format("{}[{}]", key, i), lists[i], errors)) return false;
    field = std::move(lists);
    return true;
}

}  // namespace

void Player::LevelPassed() {
    levelId += 1;
}

void Player::IncreaseFinishedLevelCount() {
    finishedLevelCount += 1;
}

void Player::UpdateLevelStatusList(int lastGameStatus) {
    lastThreeLevels.push_back(lastGameStatus);
    while (lastThreeLevels.size() > 3) lastThreeLevels.erase(lastThreeLevels.begin());
}

void Player::IncreaseCoins(int amount) {
    gemCount += amount;
}

void Player::DecreaseCoins(int amount) {
    gemCount -= amount;
}

void Player::SetLastTabCost(int tabIndex, int cost) {
    lastTabCosts.at(static_cast<size_t>(tabIndex)) = cost;
}

int Player::TabNextCostOfNextPurc(int tabIndex) const {
    return lastTabCosts.at(static_cast<size_t>(tabIndex)) +
           Constants::TabCostInc.at(static_cast<size_t>(tabIndex));
}

void Player::TabElementBought(int tabIndex) {
    gemCount -= lastTabCosts.at(static_cast<size_t>(tabIndex));
    lastTabCosts.at(static_cast<size_t>(tabIndex)) = TabNextCostOfNextPurc(tabIndex);
}

std::string Player::ToJson() const {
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
    if (json.is_null()) return R::Ok(std::nullopt);
    if (!json.is_object())
        return R::Fail(fmt::format("player record: expected a JSON object, got {}",
                                   Engine::Json::Detail::Describe(json)));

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
    if (ReadIntLists(json, "lastUsedShopElements", worn, errors)) {
        if (worn.size() == player.lastUsedShopElements.size())
            std::move(worn.begin(), worn.end(), player.lastUsedShopElements.begin());
        else
            errors.Add("lastUsedShopElements",
                       fmt::format("expected {} lists, got {}", Constants::tabCount, worn.size()));
    }
    std::vector<int> costs;
    if (ReadIntList(json, "lastTabCosts", costs, errors)) {
        if (costs.size() == static_cast<size_t>(Constants::tabCount))
            player.lastTabCosts = std::move(costs);
        else
            errors.Add("lastTabCosts",
                       fmt::format("expected {} entries, got {}", Constants::tabCount, costs.size()));
    }
    Engine::Json::Read(json, "lastGiftboxShownLevelId", player.lastGiftboxShownLevelId, errors);
    if (errors.Any()) return R::Fail(errors.Text());
    return R::Ok(std::move(player));
}

}  // namespace Core::Models
