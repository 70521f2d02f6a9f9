/*
 * Compares ParentSpace with the Transform's own setters and getters while the chain of parents
 * above two children is moved, turned, scaled and rearranged. For each child after each step, the
 * Transform gives the reference result, the local values are overwritten, and ParentSpace must
 * then produce the same bits. The steps add up, and one ParentSpace serves them all, so anything
 * it keeps from an earlier parent state would show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ParentSpace.h"

namespace Engine {
namespace {

// Stricter than ==, as it tells 0 from -0. It suits only types without padding bytes, whose
// contents would be compared too.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// One ParentSpace kept through every change of the chain above a child must answer, bit for bit, what the
// child's own getters and setters answer at that moment.
TEST(ParentSpaceTest, AnswersAsTheTransformDoesWhateverChangesAbove) {
    GameDriver driver;
    Transform& top = GameObject::Create("Top")->transform();
    Transform& middle = GameObject::Create("Middle", &top)->transform();
    Transform& parent = GameObject::Create("Parent", &middle)->transform();
    Transform& other = GameObject::Create("Other")->transform();
    Transform& child = GameObject::Create("Child", &parent)->transform();
    Transform& twin = GameObject::Create("Twin", &parent)->transform();
    // An offset, a turn and an uneven scale sit on different levels, so an ancestor left out of
    // the conversion changes the result.
    top.localPosition = {1.0f, 2.0f, 3.0f};
    middle.localRotation = EulerToQuat({10.0f, 20.0f, 30.0f});
    parent.localScale = {2.0f, 0.5f, 1.5f};
    other.localPosition = {-4.0f, 0.0f, 7.0f};

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"nothing changed", [] {}},
        {"the top moves", [&] { top.localPosition.x += 0.25f; }},
        {"the middle turns",
         [&] {
             middle.localRotation = EulerToQuat({0.0f, 95.0f, 0.0f});
         }},
        {"the parent scales", [&] { parent.localScale.y = 3.0f; }},
        {"the middle leaves the top", [&] { middle.SetParent(nullptr, false); }},
        {"the child moves under another parent", [&] { child.SetParent(&other, false); }},
    };
    ParentSpace space;
    const glm::vec3 world{0.3f, -1.7f, 2.9f};
    const glm::quat facing = EulerToQuat({-12.0f, 170.0f, 4.0f});
    for (const auto& [what, step] : steps) {
        step();
        // After the last step the two children have different parents, so the same ParentSpace has
        // to switch between them.
        for (Transform* t : {&child, &twin}) {
            t->SetPosition(world);
            t->SetRotation(facing);
            const glm::vec3 position = t->localPosition;
            const glm::quat rotation = t->localRotation;
            // Wipes the reference result, so that a setter that did nothing could not pass.
            t->localPosition = glm::vec3(9.0f);
            t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            space.SetPosition(*t, world);
            space.SetRotation(*t, facing);
            EXPECT_TRUE(SameBits(t->localPosition, position)) << what << ": " << t->name;
            EXPECT_TRUE(SameBits(t->localRotation, rotation)) << what << ": " << t->name;
            // Shifts the child away from the position just set, so the reading must follow its
            // current local value and not repeat the world position passed in.
            t->localPosition += glm::vec3(0.5f, -0.25f, 2.0f);
            EXPECT_TRUE(SameBits(space.Position(*t), t->position())) << what << ": " << t->name;
        }
    }
}

}  // namespace
}  // namespace Engine
