/*
 * Pins down when components get their lifecycle calls as objects are created, switched, destroyed,
 * loaded with a scene or copied from a template. Recorder appends its tag and the call's name to a
 * shared list, and Take hands the list over and empties it, so an expectation covers just the
 * calls since the last Take. Some calls come at once from the change itself, others wait for
 * driver.Frame, and the tests take the list between the two to tell them apart. Ref handles are
 * checked against the same deferred and immediate destroys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
public:
    explicit Recorder(std::string t = "R") : tag(std::move(t)) {}
    std::string tag;
    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
    void Start() override { g_events.push_back(tag + ".Start"); }
    void Update() override { g_events.push_back(tag + ".Update"); }
    void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

// Adds a Recorder to its own object during its first Update.
class Spawner : public Component {
public:
    void Update() override {
        if (!spawned) {
            // Without this flag, each frame would add one more Recorder.
            spawned = true;
            gameObject().AddComponent<Recorder>("Late");
        }
    }
    bool spawned = false;
};

using Events = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    // Events left unread stay in the list and would show up in the next expectation.
    Events Take() { return std::exchange(g_events, {}); }
    GameDriver driver;
};

TEST_F(LifecycleTest, FullOrderOverAComponentsLife) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Both calls run inside AddComponent because the object is active, while Start waits for the
    // next frame.
    EXPECT_EQ(Take(), (Events{"R.Awake", "R.OnEnable"}));
    driver.Frame();
    EXPECT_EQ(Take(), (Events{"R.Start", "R.Update", "R.LateUpdate"}));
    driver.Frame();
    EXPECT_EQ(Take(), (Events{"R.Update", "R.LateUpdate"}));
    go->SetActive(false);
    EXPECT_EQ(Take(), (Events{"R.OnDisable"}));
    driver.Frame();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Events{"R.OnEnable"}));  // Awake and Start happen once only
    Destroy(go);
    EXPECT_TRUE(Take().empty());  // deferred to the end of the frame
    driver.Frame();
    // The doomed object still takes part in the whole frame, and is disabled before it is
    // destroyed.
    EXPECT_EQ(Take(), (Events{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivated) {
    GameObject* parent = GameObject::Create("Parent");
    // The child's own flag stays on. It is inactive only through its parent, which is enough to
    // hold back even Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->AddComponent<Recorder>();
    driver.AdvanceFrames(3);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // Activating the parent delivers the held-back calls at once, without waiting for a frame.
    EXPECT_EQ(Take(), (Events{"R.Awake", "R.OnEnable"}));
    driver.Frame();
    EXPECT_EQ(Take(), (Events{"R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotUpdated) {
    GameObject* go = GameObject::Create("A");
    // The object is off while the component is added, so there is time to disable it. On an active
    // object, AddComponent would have called OnEnable already.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Events{"R.Awake"}));
    driver.AdvanceFrames(2);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Events{"R.OnEnable"}));
    driver.Frame();
    // Start was held back through the disabled frames too and still comes before the first Update.
    EXPECT_EQ(Take(), (Events{"R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Spawner>();
    driver.Frame();
    // Spawner logs nothing itself. The new component gets neither Start, Update nor LateUpdate in
    // the frame that added it.
    EXPECT_EQ(Take(), (Events{"Late.Awake", "Late.OnEnable"}));
    driver.Frame();
    EXPECT_EQ(Take(), (Events{"Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>();
    auto* b = go->AddComponent<Recorder>();
    b->tag = "B";
    driver.Frame();
    // Throws away the start-up events, some of which carry the tag that the second component had
    // before it was renamed.
    Take();
    Destroy(a);
    driver.Frame();
    // Each phase runs over both components before the next phase begins, and the destroy follows
    // after the last one.
    EXPECT_EQ(Take(),
              (Events{"R.Update", "B.Update", "R.LateUpdate", "B.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), b);
    driver.Frame();
    EXPECT_EQ(Take(), (Events{"B.Update", "B.LateUpdate"}));
}

// Awake of a scene's objects waits until the whole scene exists, as a loaded scene file would.
class NeedsPeer : public Component {
public:
    void Awake() override { sawPeer = FindObjectOfType<Recorder>() != nullptr; }
    bool sawPeer = false;
};

TEST_F(LifecycleTest, SceneAwakeSeesObjectsBuiltLater) {
    NeedsPeer* needs = nullptr;
    // The object that looks for a peer is built first on purpose: if its Awake ran inside
    // AddComponent, as it does outside a scene load, no Recorder would exist yet.
    driver.world().RegisterScene("Main", [&](Scene&) {
        needs = GameObject::Create("First")->AddComponent<NeedsPeer>();
        GameObject::Create("Second")->AddComponent<Recorder>();
    });
    driver.world().LoadSceneNow(0);
    // Stops the test if the scene's builder did not run, since the next line reads through the
    // pointer.
    ASSERT_NE(needs, nullptr);
    EXPECT_TRUE(needs->sawPeer);
}

TEST_F(LifecycleTest, RefReadsNullOnceDestroyed) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childComp = child->AddComponent<Recorder>();
    Ref<Transform> childTransform = &child->transform();
    // Only the parent is destroyed, so the child's component and transform handles show that the
    // whole subtree goes with it.
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still alive until the frame ends
    driver.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComp);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(parentRef == nullptr);

    // A new object reusing the freed slot must not revive the old handle.
    GameObject* fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(parentRef);
    Ref<GameObject> freshRef = fresh;
    DestroyImmediate(fresh);
    // An immediate destroy empties the handle without a frame in between.
    EXPECT_FALSE(freshRef);
}

TEST_F(LifecycleTest, FindObjectsOfTypeCountsInactiveOnlyWhenAsked) {
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    b->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, InstantiateMakesFreshTreesAndAwakesAfterTheWholeTree) {
    // NeedsPeer is added before the object with the Recorder, so an Awake during the building
    // would find nothing.
    Template tmpl{"Card", [](GameObject& root) {
                      root.AddComponent<NeedsPeer>();
                      GameObject::Create("Face", &root.transform())->AddComponent<Recorder>();
                  }};
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = Instantiate(tmpl, &parent->transform());
    GameObject* b = Instantiate(tmpl, &parent->transform());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "Card(Clone)");
    EXPECT_EQ(parent->transform().childCount(), 2);
    // Only the first copy can prove the order. When the second is made, the first one's Recorder
    // is already there to be found.
    EXPECT_TRUE(a->GetComponent<NeedsPeer>()->sawPeer);
    EXPECT_NE(a->transform().Find("Face"), b->transform().Find("Face"));
}

}  // namespace
