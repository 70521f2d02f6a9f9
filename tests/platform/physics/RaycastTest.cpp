/*
 * Checks ray distances to collider shapes, then taps on objects under the pointer. The first half
 * calls RayShapeDistance directly from a table and needs no world. The second builds a world with
 * a camera and two trigger boxes in line, injects a press and a release in separate frames, and
 * counts the taps the two objects receive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MouseEvents.h"
#include "platform/physics/Raycast.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Engine;

TEST(RaycastTest, DistancesToBoxesAndCapsules) {
    const glm::vec3 down{0.0f, 0.0f, 1.0f};
    struct Case {
        const char* name;
        ColliderShape shape;
        glm::vec3 origin;
        float expected;  // < 0: a miss
    };
    // A 45° turn about Y, written as matrix columns. It points a vertical edge of the box at the
    // ray, so the nearest part moves from 5 - 1 = 4 to 5 - 1.414 = 3.586.
    const glm::mat3 turned = glm::mat3(glm::vec3(0.7071f, 0.0f, -0.7071f), glm::vec3(0, 1, 0),
                                       glm::vec3(0.7071f, 0.0f, 0.7071f));
    // The last three numbers of a box are half sizes: centre 5 and half size 1 put the near face
    // at 4. The missed capsule has radius 0.5, and the ray passes 0.6 from its axis.
    const Case cases[] = {
        {"box ahead", ColliderShape::Box({0, 0, 5}, glm::mat3(1.0f), {1, 1, 1}), {0, 0, 0}, 4.0f},
        {"box beside", ColliderShape::Box({3, 0, 5}, glm::mat3(1.0f), {1, 1, 1}), {0, 0, 0}, -1.0f},
        {"box behind", ColliderShape::Box({0, 0, -5}, glm::mat3(1.0f), {1, 1, 1}), {0, 0, 0}, -1.0f},
        {"inside a box", ColliderShape::Box({0, 0, 0}, glm::mat3(1.0f), {1, 1, 1}), {0, 0, 0}, 0.0f},
        {"turned box corner", ColliderShape::Box({0, 0, 5}, turned, {1, 1, 1}), {0, 0, 0}, 5.0f - std::sqrt(2.0f)},
        {"sphere", ColliderShape::Sphere({0, 0, 5}, 1.0f), {0, 0, 0}, 4.0f},
        {"capsule side", ColliderShape::Capsule({0, -1, 5}, {0, 1, 5}, 0.5f), {0, 0.5f, 0}, 4.5f},
        {"capsule end cap", ColliderShape::Capsule({0, 0, 5}, {0, 0, 8}, 0.5f), {0, 0, 0}, 4.5f},
        {"capsule missed", ColliderShape::Capsule({0, -1, 5}, {0, 1, 5}, 0.5f), {0.6f, 0, 0}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = RayShapeDistance(c.origin, down, c.shape);
        // Starting inside a shape counts as a hit at distance 0, so a miss is marked by a negative
        // number and 0 must stay on the hit side.
        if (c.expected < 0.0f) {
            EXPECT_FALSE(t.has_value());
        } else {
            ASSERT_TRUE(t.has_value());
            EXPECT_NEAR(*t, c.expected, 1e-3f);
        }
    }
}

class Tapped : public Component, public IMouseUpAsButtonHandler {
public:
    int taps = 0;
    void OnMouseUpAsButton() override { ++taps; }
};

class MouseEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject& cameraObject = *GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<Camera>();
        near_ = MakeTarget("Near", 5.0f);
        far_ = MakeTarget("Far", 9.0f);
        driver.Frame();
    }
    Tapped* MakeTarget(const char* name, float z) {
        GameObject& object = *GameObject::Create(name);
        object.transform().localPosition = {0.0f, 0.0f, z};
        object.AddComponent<BoxCollider>()->isTrigger = true;
        return object.AddComponent<Tapped>();
    }
    // Press and release go into separate frames, so the world sees the button down at one point
    // and then up at the other.
    void Press(glm::vec2 down, glm::vec2 up) {
        Input::InjectPointer(down, true);
        driver.Frame();
        Input::InjectPointerMove(up);
        Input::InjectPointer(up, false);
        driver.Frame();
    }

    GameDriver driver;
    Tapped* near_ = nullptr;
    Tapped* far_ = nullptr;
};

TEST_F(MouseEventsTest, AReleaseOverThePressedColliderTellsOnlyTheNearestObject) {
    const glm::vec2 centre{270.0f, 480.0f};
    Press(centre, centre);
    EXPECT_EQ(near_->taps, 1);
    EXPECT_EQ(far_->taps, 0);
    // Released elsewhere, or pressed on nothing: no tap.
    Press(centre, {10.0f, 10.0f});
    Press({10.0f, 10.0f}, centre);
    // The count runs on through the test, so 1 here means that neither of the last two presses
    // added a tap.
    EXPECT_EQ(near_->taps, 1);
    // Hidden objects take no taps; the one behind does.
    near_->gameObject().SetActive(false);
    Press(centre, centre);
    EXPECT_EQ(far_->taps, 1);
}

TEST_F(MouseEventsTest, ThePressBelongsToTheInterfaceWhenOneIsOnTop) {
    GameObject& canvas = *GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& rect = RectTransform::Create("Button", &canvas.transform());
    // Stretched over the canvas, the image covers the centre, where the same press gives Near a
    // tap in the test above.
    rect.Stretch();
    rect.gameObject().AddComponent<Image>();
    driver.Frame();
    const glm::vec2 centre{270.0f, 480.0f};
    Press(centre, centre);
    EXPECT_EQ(near_->taps, 0);
}

}  // namespace
