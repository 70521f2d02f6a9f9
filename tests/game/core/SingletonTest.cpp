/*
 * Checks how Singleton finds, creates, keeps and replaces its one instance, using a small
 * component that counts its wake-ups. The tests call Instance() and then compare the world's
 * objects and the captured log with what that access should have caused. The log constants are
 * shared by the tests, so a changed wording in Singleton has to be changed here too.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"
#include "tests/game/GameTesting.h"

namespace {

class TimeController : public Singleton<TimeController> {
public:
    void OnAwake() override { ++awakeCalls; }
    int awakeCalls = 0;
};

// The braces are literal characters in these constants: no type name or count is filled in.
constexpr std::string_view CreatedLine =
    "[{nameof(Singleton)}<{typeof(T)}>] An instance is needed in the scene and no existing instances were "
    "found, "
    "so a new instance will be created.";
constexpr std::string_view SeveralLine =
    "[{nameof(Singleton)}<{typeof(T)}>] There should never be more than one {nameof(Singleton)} of type "
    "{typeof(T)} in the scene, but {count} were found. The first instance found will be used, and all others "
    "will be destroyed.";
constexpr std::string_view QuittingLine =
    "[{nameof(Singleton)}<{typeof(T)}>] Instance will not be returned because the application is quitting.";

using SingletonTest = GameTesting::GameTest;

TEST_F(SingletonTest, FirstAccessCreatesANamedPersistentObjectOnceAndLogsOnce) {
    TimeController* first = TimeController::Instance();
    ASSERT_NE(first, nullptr);
    // The name includes the namespace, so moving TimeController out of the unnamed one changes the
    // expected text.
    EXPECT_EQ(first->gameObject().name, "({nameof(Singleton)})(anonymous namespace)::TimeController");
    EXPECT_EQ(first->awakeCalls, 1);
    EXPECT_EQ(first->gameObject().scene(), &driver.world().persistentScene());
    EXPECT_EQ(Engine::Log::Count(CreatedLine), 1);

    // Cleared so that the second access must log nothing at all, not merely avoid a second
    // creation line.
    Engine::Log::ClearCaptured();
    EXPECT_EQ(TimeController::Instance(), first);
    EXPECT_TRUE(Engine::Log::Captured().empty());
}

TEST_F(SingletonTest, ExistingObjectIsFoundWithoutCreatingOne) {
    auto* placed = Engine::GameObject::Create("Placed")->AddComponent<TimeController>();
    // Counted after the placing, so an equal count later shows that Instance() added no object.
    const size_t objects = driver.world().ObjectCount();
    EXPECT_EQ(TimeController::Instance(), placed);
    EXPECT_EQ(driver.world().ObjectCount(), objects);
    EXPECT_FALSE(Engine::Log::Contains(CreatedLine));
}

TEST_F(SingletonTest, SeveralInstancesKeepTheFirstAndRemoveTheOtherComponents) {
    auto* a = Engine::GameObject::Create("A")->AddComponent<TimeController>();
    Engine::GameObject* bObject = Engine::GameObject::Create("B");
    bObject->AddComponent<TimeController>();
    Engine::GameObject::Create("C")->AddComponent<TimeController>();

    EXPECT_EQ(TimeController::Instance(), a);
    EXPECT_EQ(Engine::Log::Count(SeveralLine), 1);
    // Gives a deferred destroy a frame to take effect before the components are counted.
    driver.Frame();
    EXPECT_EQ(Engine::FindObjectsOfType<TimeController>().size(), 1u);
    EXPECT_NE(driver.Find("B"), nullptr) << "only the component goes, not its object";
    EXPECT_EQ(bObject->GetComponent<TimeController>(), nullptr);
    EXPECT_EQ(TimeController::Instance(), a);
    // The log was not cleared, so a count still at 1 means the later access found nothing more to
    // report.
    EXPECT_EQ(Engine::Log::Count(SeveralLine), 1);
}

TEST_F(SingletonTest, NonPersistentObjectStaysInItsScene) {
    TimeController* controller = nullptr;
    {
        Engine::World::BuildScope scope;  // the field is set before the object wakes, as an editor would
        controller = Engine::GameObject::Create("Local")->AddComponent<TimeController>();
        controller->_persistent = false;
    }
    // Leaving the scope woke the object, with _persistent already false by then.
    EXPECT_EQ(controller->awakeCalls, 1);
    EXPECT_EQ(controller->gameObject().scene(), &driver.world().activeScene());
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedRatherThanHandedOutStale) {
    TimeController* first = TimeController::Instance();
    Engine::DestroyImmediate(&first->gameObject());
    TimeController* second = TimeController::Instance();
    // The new pointer is not compared with the old one, since the freed address may be used again.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<TimeController>().size(), 1u);
}

// The quit flag lasts for the process, so this runs in a child of its own.
TEST_F(SingletonTest, AfterQuitNothingIsHandedOutAndEachAccessWarns) {
    // This style starts the test binary afresh for the child, so the fixture is set up there as
    // well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An instance exists before the quit, so a null afterwards comes from quitting and not from
    // absence. The log is cleared in between, which ties the two warnings to the two accesses;
    // exit code 0 reports that both held.
    EXPECT_EXIT(
        {
            TimeController::Instance();
            driver.world().SendApplicationQuit();
            Engine::Log::ClearCaptured();
            const bool empty = TimeController::Instance() == nullptr && TimeController::Instance() == nullptr;
            const bool warned = Engine::Log::Count(QuittingLine) == 2 && Singleton<>::Quitting();
            std::exit(empty && warned ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
