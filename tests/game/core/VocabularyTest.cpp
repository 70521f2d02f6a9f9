#include <gtest/gtest.h>

#include "game/core/ConceptType.h"
#include "game/core/CustomAnimator.h"
#include "game/core/SimpleEvent.h"
#include "platform/render/Animator.h"
#include "tests/game/GameTesting.h"

namespace {

// Concept names are the stored form of concepts, so every value must survive a name round trip.
TEST(ConceptTypeTest, EveryValueRoundTripsThroughItsName) {
    for (ConceptType value : AllConceptTypes) {
        SCOPED_TRACE(static_cast<int>(value));
        ASSERT_FALSE(ToString(value).empty());
        EXPECT_EQ(ConceptTypeFromName(ToString(value)), value);
    }
    EXPECT_EQ(ToString(static_cast<ConceptType>(7)), "PyjamaParty");
    EXPECT_EQ(ConceptTypeFromName("PyjamaParty"), static_cast<ConceptType>(7));
    EXPECT_EQ(static_cast<int>(*ConceptTypeFromName("Winter")), 10);
}

TEST(ConceptTypeTest, OnlyExactNamesParse) {
    for (const char* text : {"", "pyjamaParty", "PyjamaParty ", "7", "Pyjama", "NightClub,Sport"})
        EXPECT_FALSE(ConceptTypeFromName(text).has_value()) << '"' << text << '"';
    EXPECT_TRUE(ToString(static_cast<ConceptType>(11)).empty());
}

}  // namespace

namespace {

using CustomAnimatorTest = GameTesting::GameTest;

// The time controller keeps these across frames, so a character that goes must read as gone, not dangle.
TEST_F(CustomAnimatorTest, HoldsTheAnimatorWeakly) {
    Engine::GameObject* model = Engine::GameObject::Create("Model");
    CustomAnimator custom(model->AddComponent<Engine::Animator>(), "time");
    EXPECT_EQ(custom.timeParemeterName, "time");
    EXPECT_TRUE(custom.animator);
    Engine::DestroyImmediate(model);
    EXPECT_FALSE(custom.animator);

    SimpleEvent event;
    int raised = 0;
    event.AddListener([&] { ++raised; });
    event.Invoke();
    EXPECT_EQ(raised, 1);
}

}  // namespace
