#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/judging/ScreenClamp.h"
#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {

using Core::Managers::ScreenClamp;

// The labels are placed from a snapshot of the camera; wherever it stands, under a moved, turned and
// scaled rig, perspective or orthographic, the snapshot must answer to the bit what the camera does: a
// label placed through it lands where the camera would put it.
TEST(ScreenClampTest, TheCameraSnapshotAnswersExactlyAsTheCamera) {
    const int oldWidth = Engine::Screen::width(), oldHeight = Engine::Screen::height();
    Engine::Screen::SetSize(540, 960);
    {
        Engine::GameDriver driver;
        Engine::GameObject* rig = Engine::GameObject::Create("Rig");
        rig->transform().localPosition = {1.5f, 2.25f, -7.0f};
        rig->transform().localRotation = glm::quat(glm::radians(glm::vec3(12.0f, -33.0f, 4.0f)));
        rig->transform().localScale = {1.0f, 1.3f, 0.9f};
        auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        camera->transform().SetParent(&rig->transform(), false);
        camera->transform().localPosition = {0.3f, 1.1f, -2.0f};
        camera->transform().localRotation = glm::quat(glm::radians(glm::vec3(-8.0f, 21.0f, 0.0f)));
        camera->fieldOfView = 47.0f;

        const glm::vec3 places[] = {{0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 4.0f}, {-5.0f, 1.0f, 12.0f}, {9.0f, -4.0f, -3.0f}};
        for (bool orthographic : {false, true}) {
            camera->orthographic = orthographic;
            camera->orthographicSize = 4.5f;
            const ScreenClamp::View view(*camera);
            for (const glm::vec3& place : places) {
                SCOPED_TRACE(testing::Message() << (orthographic ? "orthographic " : "perspective ") << place.x
                                                << "," << place.y << "," << place.z);
                const glm::vec3 a = view.WorldToViewportPoint(place), b = camera->WorldToViewportPoint(place);
                EXPECT_EQ(a.x, b.x);
                EXPECT_EQ(a.y, b.y);
                EXPECT_EQ(a.z, b.z);
                const glm::vec3 viewport{0.9f, -0.2f, 6.0f};
                const glm::vec3 c = view.ViewportToWorldPoint(viewport), d = camera->ViewportToWorldPoint(viewport);
                EXPECT_EQ(c.x, d.x);
                EXPECT_EQ(c.y, d.y);
                EXPECT_EQ(c.z, d.z);
            }
        }
    }
    Engine::Screen::SetSize(oldWidth, oldHeight);
}

}  // namespace
