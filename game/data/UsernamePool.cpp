/*
 * Hands out opponent names from a shuffled list that is kept in the preferences. EnsurePrepared
 * fills that list on first use: a usable stored order wins, otherwise the scene's names, or
 * failing those the shipped asset's, are shuffled and stored. GetNextName walks the list with a
 * pointer that is stored too, so the position outlasts the run. GetMixedNamesForAnimation reads a
 * stretch from a random start and leaves the pointer alone.
 */
#include "game/data/UsernamePool.h"

#include <optional>

#include "game/data/Extensions.h"
#include "game/presentation/OvraExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Json.h"
#include "platform/data/Preferences.h"
#include "platform/data/Resources.h"

namespace Core::Utility {

namespace {

std::string ToJson(const UsernamePool::UsernameData& data) {
    return Engine::Json::Dump(nlohmann::json{{"names", data.names}});
}

}  // namespace

Engine::Status UsernamePool::CheckNamesAsset() {
    auto asset = Engine::Resources::Load(NamesAssetPath);
    if (!asset) return Engine::Status::Fail(asset.error());
    const std::string file = asset->path.string();
    auto json = Engine::Json::Parse(asset->text, file);
    if (!json) return Engine::Status::Fail(json.error());
    if (!json->is_object()) return Engine::Status::Fail(file + ": expected a JSON object with \"names\"");
    UsernameData data;
    Engine::JsonErrors errors{file};
    if (!json->contains("names")) errors.Add("names", "missing; expected the list of names");
    else Engine::Json::Read(*json, "names", data.names, errors);
    // Checked only when nothing else failed, so a missing or mistyped list is not also reported as
    // empty.
    if (!errors.Any() && data.names.empty()) errors.Add("names", "the list is empty");
    return errors.Any() ? Engine::Status::Fail(errors.Text()) : Engine::Status::Ok();
}

std::optional<std::vector<std::string>> UsernamePool::ReadNames(std::string_view text,
                                                                std::string_view context) {
    auto json = Engine::Json::Parse(text, context);
    if (!json || !json->is_object()) return std::nullopt;
    UsernameData data;
    // The collected errors are dropped here; callers learn only that the text did not fit. An
    // empty list still counts as a result, so callers test for it themselves.
    Engine::JsonErrors errors{std::string(context)};
    if (!Engine::Json::Read(*json, "names", data.names, errors)) return std::nullopt;
    return data.names;
}

void UsernamePool::Start() {
    EnsurePrepared();
}

void UsernamePool::EnsurePrepared() {
    // A filled list is the only mark of being prepared, so an empty pool is looked for again on
    // the next call.
    if (!shuffledNames.empty()) return;
    if (names.empty()) {
        auto asset = Engine::Resources::Load(NamesAssetPath);
        if (asset) {
            if (auto loaded = ReadNames(asset->text, asset->path.string()))
                names = std::move(*loaded);
            else
                Engine::Log::Warning("UsernamePool: {} holds no \"names\" list", asset->path.string());
        }
    }
    // The raw names matter only while no usable order is stored.
    shuffledNames = PrepareShuffledNames();
}

std::vector<std::string> UsernamePool::PrepareShuffledNames() {
    const std::string stored = Engine::Preferences::GetString(ShuffledNamesKey);
    if (!stored.empty()) {
        // An unreadable or empty stored order is dropped without a word and made again.
        auto restored = ReadNames(stored, ShuffledNamesKey);
        if (restored && !restored->empty()) return std::move(*restored);
    }
    return ShuffleSaveAndGetNames(names);
}

std::vector<std::string> UsernamePool::ShuffleSaveAndGetNames(const std::vector<std::string>& rawList) {
    std::vector<std::string> copy = Extensions::Clone(rawList);
    UsernameData data{OVRA::Utils::OvraExtensions::ShuffleList(copy)};
    Engine::Preferences::SetString(ShuffledNamesKey, ToJson(data));
    return std::move(data.names);
}

std::string UsernamePool::GetNextName() {
    EnsurePrepared();
    if (shuffledNames.empty()) {
        Engine::Log::Warning("UsernamePool: the name pool is empty");
        return {};
    }
    const int count = static_cast<int>(shuffledNames.size());
    int pointer = Engine::Preferences::GetInt(NextNamePointerKey, 0);
    // A pointer from a longer stored list (or a damaged one) still lands inside the pool.
    if (pointer < 0 || pointer >= count) pointer = ((pointer % count) + count) % count;
    std::string name = shuffledNames[static_cast<size_t>(pointer)];
    // The next position is stored already wrapped: with 5 names, handing out index 4 stores 0.
    Engine::Preferences::SetInt(NextNamePointerKey, (pointer + 1) % count);
    return name;
}

std::vector<std::string> UsernamePool::GetMixedNamesForAnimation(int count) {
    EnsurePrepared();
    std::vector<std::string> run;
    if (shuffledNames.empty()) {
        Engine::Log::Warning("UsernamePool: the name pool is empty");
        return run;
    }
    const size_t size = shuffledNames.size();
    const size_t start = static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(size)));
    // Runs past the end to the front again: with 4 names, start 3 and count 3 it takes indices 3,
    // 0 and 1. A count above the pool size repeats names, and a count of zero or less gives an
    // empty run.
    for (int k = 0; k < count; ++k) run.push_back(shuffledNames[(start + static_cast<size_t>(k)) % size]);
    return run;
}

}  // namespace Core::Utility
