/*
 * Scene loading and transform arithmetic are checked here against a driver-run world. SceneTest
 * registers two scenes whose builders each create one named object with a Marker, loads the first,
 * and then tells which scene is live by finding those names and counting destroyed Markers. Load
 * requests take effect only as frames run, so the tests look both before and after a frame. The
 * TransformTest cases need no scenes: they check poses through a parent chain, lookups by path and
 * conversion between Euler angles and quaternions.
 */
#include <gtest/gtest.h>

#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

class Marker : public Component {
public:
    // Static, so the count outlives the components it counts; SetUp has to reset it because the
    // tests share it.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::destroyed = 0;
        // Build indices follow the order of registration: Splash gets 0 and Game gets 1.
        driver.world().RegisterScene("Splash",
                                     [](Scene&) { GameObject::Create("Logo")->AddComponent<Marker>(); });
        driver.world().RegisterScene("Game",
                                     [](Scene&) { GameObject::Create("Runway")->AddComponent<Marker>(); });
        // Loads without waiting for a frame, so each test begins with Logo already present.
        driver.world().LoadSceneNow(0);
    }
    GameDriver driver;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    GameObject* keeper = GameObject::Create("Sdk");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Game");
    EXPECT_NE(driver.Find("Logo"), nullptr);  // not before the frame ends
    driver.Frame();
    EXPECT_EQ(driver.Find("Logo"), nullptr);
    EXPECT_NE(driver.Find("Runway"), nullptr);
    EXPECT_NE(driver.Find("Sdk"), nullptr);
    // Only Logo carried a Marker among the objects removed, and Runway's is still alive, so the
    // count is exactly one.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    driver.AdvanceFrames(5);
    EXPECT_FALSE(op->isDone());
    // A held load stops at 0.9 however many frames pass; the rest comes with activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(driver.Find("Logo"), nullptr);
    op->allowSceneActivation = true;
    driver.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(driver.Find("Runway"), nullptr);
}

// A scene's preload steps run one a frame, in order, while its background load is held and only then; the
// steps still ahead at activation are dropped, and a scene loaded at once runs none.
TEST_F(SceneTest, PreloadStepsRunOneAFrameWhileTheLoadIsHeld) {
    std::vector<int> ran;
    // The step number is captured by value, so each closure records its own number, while ran is
    // shared by reference.
    for (int step = 1; step <= 4; ++step)
        SceneManager::RegisterScenePreload("Game", [&ran, step] { ran.push_back(step); });
    // A -1 in the list would show that a scene ran the steps of another.
    SceneManager::RegisterScenePreload("Splash", [&ran] { ran.push_back(-1); });

    SceneManager::LoadScene("Game");
    driver.Frame();
    EXPECT_TRUE(ran.empty());

    auto op = SceneManager::LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    driver.Frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    driver.Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    driver.AdvanceFrames(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_NE(driver.Find("Runway"), nullptr);

    // A second background load of the scene runs its steps from the first again.
    ran.clear();
    auto again = SceneManager::LoadSceneAsync("Game");
    again->allowSceneActivation = false;
    // Two frames more than there are steps, which shows that the steps do not start over while the
    // load stays held.
    driver.AdvanceFrames(6);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    // Drops messages captured earlier, so the match below can only come from this load.
    Log::ClearCaptured();
    SceneManager::LoadScene("Nowhere");
    driver.Frame();
    EXPECT_TRUE(Log::Contains("Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
}

TEST_F(SceneTest, ReloadingByBuildIndexRebuildsFreshObjects) {
    // The new scene has a Logo too, so finding the name proves nothing by itself. The Ref turns
    // false once the old object is destroyed, which shows the object was rebuilt and not kept.
    Ref<GameObject> before = driver.Find("Logo");
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
    driver.Frame();
    EXPECT_FALSE(before);
    EXPECT_NE(driver.Find("Logo"), nullptr);
}

TEST(TransformTest, WorldPoseThroughParentsAndKeepWorldReparenting) {
    GameDriver driver;
    GameObject* a = GameObject::Create("A");
    a->transform().localPosition = {10, 0, 0};
    a->transform().SetLocalEulerAngles({0, 90, 0});
    a->transform().localScale = glm::vec3(2.0f);
    GameObject* b = GameObject::Create("B", &a->transform());
    b->transform().localPosition = {0, 0, 1};
    // Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2,
    // 0, 0), then (12, 0, 0).
    glm::vec3 p = b->transform().position();
    // +Z rotated 90 degrees about Y points along +X; scaled by 2.
    EXPECT_NEAR(p.x, 12.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-4);

    // Keeping the world pose rewrites the local values: without a parent they must equal the
    // former world position and scale.
    b->transform().SetParent(nullptr, true);
    EXPECT_NEAR(b->transform().position().x, 12.0f, 1e-4);
    EXPECT_NEAR(b->transform().lossyScale().x, 2.0f, 1e-4);
    b->transform().SetParent(&a->transform(), false);
    EXPECT_NEAR(b->transform().localPosition.x, 12.0f, 1e-4);  // local values kept as they were

    GameObject* c = GameObject::Create("C", &b->transform());
    // Transform::Find takes a path below that transform, while the driver's Find takes one that
    // starts at a root object.
    EXPECT_EQ(a->transform().Find("B/C"), &c->transform());
    EXPECT_EQ(a->transform().Find("B/X"), nullptr);
    EXPECT_EQ(driver.Find("A/B/C"), c);
}

TEST(TransformTest, EulerRoundTrips) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 190, 350}};
    // Several Euler triples can describe one rotation, so the loop compares quaternions rather
    // than angles.
    for (auto e : cases) {
        glm::quat q = EulerToQuat(e);
        glm::quat back = EulerToQuat(QuatToEuler(q));
        // The absolute value is needed because q and -q are the same rotation, with a dot product
        // of -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
    // For small angles like these the very same triple must come back, not merely an equal
    // rotation.
    glm::vec3 e = QuatToEuler(EulerToQuat({10, 20, 30}));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
