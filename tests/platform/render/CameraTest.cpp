/*
 * Checks a camera's mapping between world and screen, its view snapshot and the choice of the main
 * camera. CameraRig gives a test a 540 x 960 screen, so the expected pixels can be worked out by
 * hand from the field of view. Screen x grows to the right, y grows upwards, and z carries the
 * distance along the view, which is what lets a screen point be turned back into a world point.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"

namespace Engine {
namespace {

// A 540 x 960 portrait screen with one camera; the previous screen size comes back afterwards.
struct CameraRig {
    // Read before the constructor body sets the new size, because members are initialised first.
    // The destructor needs these values, as the screen size outlives the rig.
    int oldWidth = Screen::width(), oldHeight = Screen::height();
    GameDriver driver;
    Camera* camera;

    CameraRig() {
        Screen::SetSize(540, 960);
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
    }
    ~CameraRig() { Screen::SetSize(oldWidth, oldHeight); }
};

TEST(RenderCameraTest, WorldToScreenOfKnownPoints) {
    struct Case {
        const char* what;
        glm::vec3 cameraPosition, cameraEuler, world, screen;
    };
    // tan(30°) = 0.57735: at 10 m the half-height is 5.7735 m and the half-width 5.7735 * 540 / 960.
    const Case cases[] = {
        {"centre", {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {270, 480, 10}},
        {"up and right",
         {0, 0, -10},
         {0, 0, 0},
         {1, 2, 0},
         {270 + 270 / 3.24760f, 480 + 480 * 2 / 5.77350f, 10}},
        {"top edge", {0, 0, -10}, {0, 0, 0}, {0, 5.77350f, 0}, {270, 960, 10}},
        // Turned to look along +X, the camera's right is -Z (left-handed), so -Z shows right of centre.
        {"turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, -1}, {270 + 270 / 3.24760f, 480, 10}},
        {"looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 1}, {270, 480 + 480 / 5.77350f, 10}},
    };
    CameraRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.camera->transform().localPosition = c.cameraPosition;
        rig.camera->transform().SetLocalEulerAngles(c.cameraEuler);
        // For the point (1, 2, 0) at depth 10, x = 270 + 270 / 3.2476 = 353.1 and y = 480 + 480 *
        // 2 / 5.7735 = 646.3.
        const glm::vec3 s = rig.camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // And back: the ray through that pixel passes through the point, the inverse lands on it.
        const Ray ray = rig.camera->ScreenPointToRay({s.x, s.y});
        const glm::vec3 toPoint = c.world - ray.origin;
        // With a unit direction, the length of the cross product is the point's distance from the
        // ray's line. That line runs on behind the camera too, so the dot product checks that the
        // point lies ahead.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.0f, 1e-3f);
        EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
        const glm::vec3 back = rig.camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f);
    }
}

TEST(RenderCameraTest, OrthographicAndViewportRect) {
    CameraRig rig;
    rig.camera->orthographic = true;
    rig.camera->orthographicSize = 4.0f;  // half the view height
    rig.camera->transform().localPosition = {0, 0, -10};
    // With a half height of 4, y = 4 is the top edge, even 15 units away. The half width is 4 *
    // 540 / 960 = 2.25, so x = -2.25 lands on pixel 0.
    EXPECT_NEAR(rig.camera->WorldToScreenPoint({0, 4, 5}).y, 960.0f, 1e-3f) << "distance does not shrink";
    EXPECT_NEAR(rig.camera->WorldToScreenPoint({-2.25f, 0, 0}).x, 0.0f, 1e-3f);
    EXPECT_EQ(rig.camera->ScreenPointToRay({100, 100}).direction, glm::vec3(0, 0, 1));

    // The right half of the screen: its centre is three quarters across.
    rig.camera->orthographic = false;
    rig.camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(rig.camera->pixelWidth(), 270);
    // The view starts at pixel 270 and is 270 wide: 270 + 135 = 405.
    EXPECT_NEAR(rig.camera->WorldToScreenPoint({0, 0, 0}).x, 405.0f, 1e-3f);
}

// The snapshot is kept while nothing it is made from changes; after any change it is what the camera's own
// getters give, bit for bit.
TEST(RenderCameraTest, SnapshotFollowsEverythingItIsMadeFrom) {
    CameraRig rig;
    Camera& camera = *rig.camera;
    Transform& base = GameObject::Create("Rig")->transform();
    Transform& arm = GameObject::Create("Arm", &base)->transform();
    // The camera hangs under the arm, and the arm under the rig, so a change to either ancestor
    // must reach the snapshot although the camera's own local values are untouched.
    camera.transform().SetParent(&arm, false);
    camera.transform().localPosition = {0.0f, 1.5f, -6.0f};
    // The steps add up: none is undone, so the wider lens is tested on the turned and scaled arm
    // that has already left the rig. The second step changes nothing and reads the snapshot a
    // second time.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"nothing changed", [] {}},
        {"the camera moves", [&] { camera.transform().localPosition.x = 0.75f; }},
        {"the camera turns",
         [&] {
             camera.transform().localRotation = EulerToQuat({5.0f, -20.0f, 0.0f});
         }},
        {"the rig moves", [&] { base.localPosition.z = 3.0f; }},
        {"the arm turns",
         [&] {
             arm.localRotation = EulerToQuat({0.0f, 45.0f, 0.0f});
         }},
        {"the arm scales",
         [&] {
             arm.localScale = {2.0f, 2.0f, 2.0f};
         }},
        {"the arm leaves the rig", [&] { arm.SetParent(nullptr, false); }},
        {"wider lens", [&] { camera.fieldOfView = 75.0f; }},
        {"near plane", [&] { camera.nearClipPlane = 0.5f; }},
        {"far plane", [&] { camera.farClipPlane = 40.0f; }},
        {"landscape screen", [] { Screen::SetSize(960, 540); }},
        {"half the screen",
         [&] {
             camera.rect = {0.0f, 0.0f, 0.5f, 1.0f};
         }},
        {"orthographic", [&] { camera.orthographic = true; }},
        {"taller orthographic view", [&] { camera.orthographicSize = 9.0f; }},
    };
    // Compares bytes, so a rounding difference in the last bit fails; even 0 and -0 differ here,
    // which == would call equal.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    for (const auto& [what, step] : steps) {
        step();
        const CameraSnapshot view = camera.Snapshot();
        EXPECT_TRUE(same(view.position, camera.transform().position())) << what;
        EXPECT_TRUE(same(view.rotation, camera.transform().rotation())) << what;
        EXPECT_TRUE(same(view.forward, camera.transform().forward())) << what;
        EXPECT_TRUE(same(view.clipFromWorld, camera.projectionMatrix() * camera.worldToCameraMatrix()))
            << what;
        EXPECT_EQ(view.fieldOfView, camera.fieldOfView) << what;
        EXPECT_EQ(view.nearClipPlane, camera.nearClipPlane) << what;
        EXPECT_EQ(view.orthographicSize, camera.orthographicSize) << what;
        EXPECT_EQ(view.aspect, camera.aspect()) << what;
        EXPECT_EQ(view.orthographic, camera.orthographic) << what;
    }
}

TEST(RenderCameraTest, MainPrefersTheTaggedCamera) {
    CameraRig rig;
    EXPECT_EQ(Camera::main(), rig.camera) << "untagged, but the only one";
    GameObject* tagged = GameObject::Create("Tagged");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // An inactive camera is passed over even with the tag, so the choice falls back to the
    // untagged one.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), rig.camera);
}

}  // namespace
}  // namespace Engine
