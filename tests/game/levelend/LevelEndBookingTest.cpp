#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/data/Player.h"
#include "game/data/SaveLoadSystem.h"
#include "platform/data/Preferences.h"
#include "platform/data/PreferencesBackend.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace {

using Core::Managers::DataManager;
using Core::Models::Player;
using Engine::PreferenceMap;
using Engine::PreferenceValue;
using LevelEndTesting::LevelEndTest;

// A store that remembers what reached it and in which order, so a test can ask what a process killed after
// any one of those calls would have left on disk.
struct StoreModel {
    struct Op {
        enum Kind { Write, Begin, Commit } kind;
        std::string key;
        PreferenceValue value;
    };
    PreferenceMap values;
    bool recording = false;
    std::vector<Op> ops;
    PreferenceMap before;  // the stored values when recording started
};

class ModelBackend : public Engine::PreferencesBackend {
public:
    explicit ModelBackend(StoreModel& model) : model_(model) {}
    PreferenceMap LoadAll() override { return model_.values; }
    Engine::Status Write(std::string_view key, const PreferenceValue& value) override {
        model_.values.insert_or_assign(std::string(key), value);
        if (model_.recording) model_.ops.push_back({StoreModel::Op::Write, std::string(key), value});
        return Engine::Status::Ok();
    }
    Engine::Status Delete(std::string_view key) override {
        if (auto it = model_.values.find(key); it != model_.values.end()) model_.values.erase(it);
        return Engine::Status::Ok();
    }
    Engine::Status DeleteAll() override {
        model_.values.clear();
        return Engine::Status::Ok();
    }
    Engine::Status Begin() override {
        if (model_.recording) model_.ops.push_back({StoreModel::Op::Begin, {}, {}});
        return Engine::Status::Ok();
    }
    Engine::Status Commit() override {
        if (model_.recording) model_.ops.push_back({StoreModel::Op::Commit, {}, {}});
        return Engine::Status::Ok();
    }
    std::string Describe() const override { return "model"; }

private:
    StoreModel& model_;
};

// What a restart would see of a level end: the record's progress and gems and the concept bookkeeping.
using Progress = std::tuple<int, int, int, int, int, std::string>;

Progress ProgressIn(const PreferenceMap& stored, const std::string& conceptLevelKey) {
    auto text = [&](const std::string& key) {
        auto it = stored.find(key);
        const std::string* s = it == stored.end() ? nullptr : std::get_if<std::string>(&it->second);
        return s ? *s : std::string();
    };
    auto number = [&](const std::string& key) {
        auto it = stored.find(key);
        const int* i = it == stored.end() ? nullptr : std::get_if<int>(&it->second);
        return i ? *i : 0;
    };
    auto json = OVRA::Utils::Hasher::ThankYou(text(std::string(Core::Data::SaveLoadSystem::SaveKey)));
    auto record = json ? Player::FromJson(*json) : Engine::Result<std::optional<Player>>::Fail(json.error());
    const Player p = record && record->has_value() ? **record : Player();
    return {p.levelId,
            p.finishedLevelCount,
            p.gemCount,
            number(std::string(DataManager::ConceptProgressKey)),
            number(conceptLevelKey),
            text(std::string(DataManager::CurrentConceptTypeKey))};
}

class LevelEndBookingTest : public LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        Engine::Preferences::UseBackend(std::make_unique<ModelBackend>(model));
    }
    StoreModel model;
};

// A won level is stored together with its reward, at the moment the win is stored, in one commit: a process
// killed after any single write of the level end restarts either before the level or after it, with the
// gems it booked -- never with the level and without the gems, nor with the record ahead of the concept
// counters. The won screen then shows what was booked and books nothing more.
TEST_F(LevelEndBookingTest, AWinIsStoredWithItsRewardAllOrNothing) {
    StartLevelWithGems(1000);
    const std::string conceptLevelKey = std::string(ToString(DataManager::GetCurrentConceptType())) + "Level";
    Jury().lastMyplayerPoints = {8, 8, 9};
    Jury().lastAIPoints = {3, 3, 3};
    model.before = model.values;
    model.recording = true;
    Game()->LevelCompletedOnPodiumArrival(Levels()->GetLevelId(), true);
    model.recording = false;

    const Progress before = ProgressIn(model.before, conceptLevelKey);
    const Progress after = ProgressIn(model.values, conceptLevelKey);
    EXPECT_EQ(std::get<0>(after), std::get<0>(before) + 1) << "the level is passed";
    EXPECT_EQ(std::get<2>(after), 1000 + 100 + 25) << "the reward is stored with the win";
    ASSERT_FALSE(model.ops.empty());

    // Every point the process could die at: after op i, only what was committed by then survives.
    PreferenceMap committed = model.before, pending;
    bool inTransaction = false;
    for (size_t i = 0; i < model.ops.size(); ++i) {
        const StoreModel::Op& op = model.ops[i];
        if (op.kind == StoreModel::Op::Begin) inTransaction = true;
        if (op.kind == StoreModel::Op::Write)
            (inTransaction ? pending : committed).insert_or_assign(op.key, op.value);
        if (op.kind == StoreModel::Op::Commit) {
            for (auto& [key, value] : pending) committed.insert_or_assign(key, value);
            pending.clear();
            inTransaction = false;
        }
        const Progress seen = ProgressIn(committed, conceptLevelKey);
        EXPECT_TRUE(seen == before || seen == after)
            << "killed after store call " << i + 1 << " of " << model.ops.size() << " ("
            << (op.kind == StoreModel::Op::Write ? "write " + op.key : "transaction mark") << "): level "
            << std::get<0>(seen) << ", gems " << std::get<2>(seen) << ", concept progress "
            << std::get<3>(seen) << ", concept levels " << std::get<4>(seen);
    }

    // The panel opens on what was booked: counted from the old balance, nothing booked twice.
    Game()->LevelCompletedAfterScores(true);
    EXPECT_EQ(Record().gemCount, 1125);
    EXPECT_EQ(Gems().lastEarnedGem, 125);
    EXPECT_EQ(CounterText(), "1000");
    RunCountUp();
    EXPECT_EQ(CountText(), "125");
    EXPECT_EQ(Record().gemCount, 1125);
}

}  // namespace
