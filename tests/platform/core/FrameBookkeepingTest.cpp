/*
 * Changes objects, components and roots in many ways and checks that active state, component
 * lookups, update order and path lookups are right after each change. Two tests run a table of
 * steps and compare the engine's answer with a fresh walk of the tree, so a stale remembered
 * answer shows up at the step that caused it. The update tests use Ticker, which logs its tag to a
 * shared list that the fixture's Frame clears and returns. Steps build on the state left by
 * earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

// Outlives each test, so SetUp clears it to keep one test's updates out of the next.
std::vector<std::string> g_updates;

class Ticker : public Component {
public:
    explicit Ticker(std::string t, std::function<void()> onUpdate = {})
        : tag(std::move(t)), hook(std::move(onUpdate)) {}
    std::string tag;
    std::function<void()> hook;
    void Update() override {
        // Logged before the hook runs, so the list shows the order in which updates began,
        // whatever the hook then enables or destroys.
        g_updates.push_back(tag);
        if (hook) hook();
    }
};

class Marker : public Component {};  // no steps of its own
class OtherMarker : public Component {};

// The walk activeInHierarchy has to agree with, whatever it remembers.
bool Walk(const GameObject& object) {
    // Starts at the object itself and ends after the root, whose parent is null. One inactive link
    // anywhere on the way makes the whole answer false.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

class FrameBookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override { g_updates.clear(); }
    // Returns a copy of just this frame's tags in call order, dropping whatever was logged before.
    std::vector<std::string> Frame() {
        g_updates.clear();
        driver.Frame();
        return g_updates;
    }
    // The test framework builds a new fixture for each test, so each one starts with its own
    // driver.
    GameDriver driver;
};

TEST_F(FrameBookkeepingTest, ActiveInHierarchyFollowsEveryKindOfChange) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    GameObject* c = GameObject::Create("C", &b->transform());
    GameObject* other = GameObject::Create("Other");
    GameObject* doomed = GameObject::Create("Doomed");
    // The doomed object is left out because the last step destroys it, and the check would then
    // read through a dangling pointer.
    std::vector<GameObject*> all{a, b, c, other};
    // The state carries over from step to step: the middle stays inactive once switched off, which
    // is what makes the later move under an inactive parent a real case.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"read all", [] {}},
        {"deactivate the root", [&] { a->SetActive(false); }},
        {"reactivate the root", [&] { a->SetActive(true); }},
        {"deactivate the middle", [&] { b->SetActive(false); }},
        {"move the leaf out", [&] { c->transform().SetParent(&other->transform(), false); }},
        {"deactivate the new parent", [&] { other->SetActive(false); }},
        {"move the leaf to the root", [&] { c->transform().SetParent(nullptr, false); }},
        {"move the leaf under an inactive one", [&] { c->transform().SetParent(&b->transform(), false); }},
        {"move under a doomed one", [&] { c->transform().SetParent(&doomed->transform(), false); }},
        {"destroy it first",
         [&] {
             // The leaf sits under the doomed object here. It turns inactive with it, then must be
             // moved out before the destroy, or it would be destroyed too. As a root with its own
             // flag still set, it has to read active again.
             doomed->SetActive(false);
             c->transform().SetParent(nullptr, false);
             DestroyImmediate(doomed);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // Reading each object after each step also gives the engine a chance to remember the
        // answer that the next step must overturn.
        for (GameObject* g : all) EXPECT_EQ(g->activeInHierarchy(), Walk(*g)) << what << ": " << g->name;
    }
}

TEST_F(FrameBookkeepingTest, GetComponentSeesComponentsComeAndGo) {
    GameObject* go = GameObject::Create("Go");
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);  // a remembered miss…
    auto* marker = go->AddComponent<Marker>();
    EXPECT_EQ(go->GetComponent<Marker>(), marker);  // …is forgotten when a component arrives
    EXPECT_EQ(go->GetComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(go->GetComponents<Marker>(), std::vector<Marker*>{marker});  // remembered as the only one…
    auto* second = go->AddComponent<Marker>();
    EXPECT_EQ(go->GetComponents<Marker>(), (std::vector<Marker*>{marker, second}));  // …until another comes
    Destroy(marker);
    EXPECT_EQ(go->GetComponent<Marker>(), marker);  // destroys wait for the frame's end
    driver.Frame();
    EXPECT_EQ(go->GetComponent<Marker>(), second);
    EXPECT_EQ(go->GetComponents<Marker>(), std::vector<Marker*>{second});
    DestroyImmediate(second);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(go->GetComponents<Marker>().empty());
}

TEST_F(FrameBookkeepingTest, UpdatesKeepCreationOrderAcrossDisableAndEnable) {
    auto* first = GameObject::Create("First")->AddComponent<Ticker>("first");
    GameObject::Create("Second")->AddComponent<Ticker>("second");
    // A component without an Update must leave no trace in the order of the others.
    GameObject::Create("Quiet")->AddComponent<Marker>();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "second"}));
    first->SetEnabled(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"second"}));
    // The component returns to its old place ahead of the second one and is not appended at the
    // end.
    first->SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "second"}));
    // Off and on again with no frame between must neither lose the component, list it twice nor
    // move it.
    first->gameObject().SetActive(false);
    first->gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(FrameBookkeepingTest, ChangesMadeDuringTheUpdatesReachLaterComponentsOfTheSameFrame) {
    // Keeps the switcher's hook idle in the first frame, so that frame shows the plain creation
    // order.
    bool armed = false;
    Ticker* before = nullptr;
    Ticker* victim = nullptr;
    Ticker* late = nullptr;
    // The hook captures the pointers by reference because the switcher has to be created first to
    // update first, while its targets are created after it.
    GameObject::Create("Switcher")->AddComponent<Ticker>("switcher", [&] {
        if (!armed) return;
        late->SetEnabled(!late->enabled());
        // The exchange clears the pointer as it hands it over, so later frames do not destroy the
        // same component twice.
        if (victim) DestroyImmediate(std::exchange(victim, nullptr));
    });
    before = GameObject::Create("Before")->AddComponent<Ticker>("before");
    victim = GameObject::Create("Victim")->AddComponent<Ticker>("victim");
    late = GameObject::Create("Late")->AddComponent<Ticker>("late");
    EXPECT_EQ(Frame(), (std::vector<std::string>{"switcher", "before", "victim", "late"}));
    before->SetEnabled(false);
    late->SetEnabled(false);
    armed = true;
    // Enabled by an earlier Update: updated this very frame. Destroyed by one: not updated.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"switcher", "late"}));
    // The switcher flips the late component at each armed frame, so this time it is switched off
    // before its turn comes.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"switcher"}));
    // Enabling an earlier component from a later one: its turn has passed, so it waits a frame.
    late->hook = [&] { before->SetEnabled(true); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"switcher", "late"}));
    // The late component is flipped off again, while the earlier one, enabled during the last
    // frame, now gets its turn.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"switcher", "before"}));
}

}  // namespace

namespace {

// The first root (in creation order) with the name whose subtree holds the rest of the path, walked afresh.
GameObject* WalkPath(World& world, const std::string& root, const std::string& rest) {
    // A root with the right name but without the path does not end the search: with two roots
    // named Canvas, Canvas/Other can be found under the second.
    for (GameObject* o : world.RootObjects(&world.activeScene()))
        if (o->name == root)
            if (Transform* t = rest.empty() ? &o->transform() : o->transform().Find(rest)) return &t->gameObject();
    return nullptr;
}

}  // namespace

TEST_F(FrameBookkeepingTest, PathLookupsFollowRootsAsTheyComeMoveAndGo) {
    World& world = driver.world();
    GameObject* first = GameObject::Create("Canvas");
    GameObject::Create("Button", &first->transform());
    // Filled in by the second step, which the rename steps depend on.
    GameObject* second = nullptr;
    GameObject* holder = GameObject::Create("Holder");
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"one canvas", [] {}},
        {"a second canvas with a different button", [&] {
             second = GameObject::Create("Canvas");
             GameObject::Create("Other", &second->transform());
         }},
        {"the first moves under the holder", [&] { first->transform().SetParent(&holder->transform(), false); }},
        {"and back to the top", [&] { first->transform().SetParent(nullptr, false); }},
        {"the second is renamed", [&] { second->name = "Renamed"; }},
        {"the first goes", [&] { DestroyImmediate(first); }},
        {"the renamed one takes the name back", [&] { second->name = "Canvas"; }},
        {"a third, empty", [&] { GameObject::Create("Canvas"); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // The same five paths are asked after each step, including those that should fail.
        // Holder/Canvas/Button exists only while the first canvas sits under the holder, and
        // Renamed/Other only until the name is taken back, so both hits and misses have to be
        // forgotten in time.
        for (const auto& [root, rest] : {std::pair<std::string, std::string>{"Canvas", "Button"},
                                          {"Canvas", "Other"}, {"Canvas", ""}, {"Renamed", "Other"},
                                          {"Holder", "Canvas/Button"}})
            EXPECT_EQ(world.FindGameObject(rest.empty() ? root : root + "/" + rest), WalkPath(world, root, rest))
                << what << ": " << root << "/" << rest;
    }
}
