/*
 * Checks overlap tests and world bounds for boxes, capsules and spheres under position, rotation
 * and scale. Factory functions return recipes that add a configured collider, Placed joins a
 * recipe with a transform, and Make() turns the two into a live object. Pairs from a table are
 * then put both to the direct Overlaps() query and to the stepped physics world, which must agree.
 * Many pairs lie just to either side of contact, so a small error in the geometry changes an
 * answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTesting.h"

namespace Engine {
namespace {

using AddCollider = std::function<Collider*(GameObject&)>;

// Returns a recipe instead of a collider, as no GameObject exists yet when the table is built. The
// size is captured by value, since the recipe is called after this function has returned.
AddCollider BoxOf(glm::vec3 size) {
    return [size](GameObject& g) {
        auto* c = g.AddComponent<BoxCollider>();
        c->size = size;
        return c;
    };
}
// direction selects the long axis: 0 for x, 1 for y, 2 for z. height includes both caps, so radius
// 0.5 and height 4 leave an inner segment of 4 - 2 * 0.5 = 3.
AddCollider CapsuleOf(float radius, float height, int direction) {
    return [=](GameObject& g) {
        auto* c = g.AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->direction = direction;
        return c;
    };
}
AddCollider SphereOf(float radius) {
    return [radius](GameObject& g) {
        auto* c = g.AddComponent<SphereCollider>();
        c->radius = radius;
        return c;
    };
}

// A recipe and where to put it. The defaults leave the transform neutral, so {unitBox} alone is an
// unturned box at the origin.
struct Placed {
    AddCollider add;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

class PhysicsColliderTest : public PhysicsTesting::PhysicsFixture, public ::testing::Test {
protected:
    // Creates the object, sets its transform and then adds the collider. The caller gets the
    // collider and reaches the object through gameObject() to destroy it.
    Collider* Make(const char* name, const Placed& p) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = p.position;
        g->transform().SetLocalEulerAngles(p.euler);
        g->transform().localScale = p.scale;
        return p.add(*g);
    }
};

TEST_F(PhysicsColliderTest, OverlapsExactlyAndMissesNarrowly) {
    // Reaches 0.5 from its centre along an axis, so two of them touch at a distance of 1, and
    // touching counts as overlap. Turned by 45 degrees it reaches 0.7071, which moves contact with
    // an unturned box to 1.2071, between the cases at 1.2 and 1.21.
    const AddCollider unitBox = BoxOf({1, 1, 1});
    // The side meets a unit box at 0.5 + 0.5 = 1 and the cap at 1 + 0.5 = 1.5. Scaling y by 2
    // doubles the half height to 2 and puts contact at 2.5; scaling x by 2 doubles the radius and
    // gives 1.5.
    const AddCollider upright = CapsuleOf(0.5f, 2.0f, 1);  // segment from y -0.5 to 0.5
    struct Case {
        const char* name;
        Placed a, b;
        bool overlap;
    };
    // Some rows defeat simpler tests. In "bounds meet", the turned box's bounds begin at 1.2 -
    // 0.7071 = 0.493, inside the other's 0.5, though the shapes are apart. In "edges across", two
    // edges at right angles meet at 2 * 0.7071 = 1.414, between the heights 1.364 and 1.464. The
    // sphere at 0.8 is 0.424 from the box edge, within its radius of 0.5; at 0.9 it is 0.566 away.
    const Case cases[] = {
        {"boxes overlapping on x", {unitBox}, {unitBox, {0.99f, 0, 0}}, true},
        {"boxes touching faces", {unitBox}, {unitBox, {1.0f, 0, 0}}, true},
        {"boxes 0.01 apart on x", {unitBox}, {unitBox, {1.01f, 0, 0}}, false},
        {"boxes apart on y only", {unitBox}, {unitBox, {0.5f, 1.02f, 0.5f}}, false},
        {"boxes apart on z only", {unitBox}, {unitBox, {0.3f, 0.3f, 1.02f}}, false},
        {"turned box reaches with its corner", {unitBox}, {unitBox, {1.2f, 0, 0}, {0, 45, 0}}, true},
        {"turned box corner just short", {unitBox}, {unitBox, {1.21f, 0, 0}, {0, 45, 0}}, false},
        {"turned box misses, bounds meet", {unitBox}, {unitBox, {1.2f, 0, 1.2f}, {0, 45, 0}}, false},
        {"stretched box reaches", {unitBox}, {unitBox, {1.9f, 0, 0}, {}, {3, 1, 1}}, true},
        {"stretched box short", {unitBox}, {unitBox, {2.1f, 0, 0}, {}, {3, 1, 1}}, false},
        {"edges across, apart", {unitBox, {}, {0, 0, 45}}, {unitBox, {0, 1.464f, 0}, {45, 0, 0}}, false},
        {"edges across, crossing", {unitBox, {}, {0, 0, 45}}, {unitBox, {0, 1.364f, 0}, {45, 0, 0}}, true},

        {"capsule side reaches box", {upright}, {unitBox, {0.99f, 0, 0}}, true},
        {"capsule side short of box", {upright}, {unitBox, {1.01f, 0, 0}}, false},
        {"capsule cap reaches box above", {upright}, {unitBox, {0, 1.49f, 0}}, true},
        {"capsule cap short of box above", {upright}, {unitBox, {0, 1.51f, 0}}, false},
        {"box corner beside the cap", {upright}, {unitBox, {0.9f, 1.4f, 0.9f}}, false},
        {"box corner into the cap", {upright}, {unitBox, {0.7f, 1.2f, 0.7f}}, true},
        {"turned box corner reaches capsule", {upright}, {unitBox, {1.2f, 0, 0}, {0, 45, 0}}, true},
        {"turned box corner short of capsule", {upright}, {unitBox, {1.22f, 0, 0}, {0, 45, 0}}, false},
        {"capsule middle touches box", {CapsuleOf(0.5f, 4, 0)}, {unitBox, {0, 0.99f, 0}}, true},
        {"capsule middle under box", {CapsuleOf(0.5f, 4, 0)}, {unitBox, {0, 1.01f, 0}}, false},
        {"capsule along x reaches", {CapsuleOf(0.5f, 4, 0)}, {unitBox, {2.4f, 0, 0}}, true},
        {"capsule along x short", {CapsuleOf(0.5f, 4, 0)}, {unitBox, {2.6f, 0, 0}}, false},
        {"capsule along z short", {CapsuleOf(0.5f, 4, 2)}, {unitBox, {2.4f, 0, 0}}, false},
        {"capsule laid down", {CapsuleOf(0.5f, 4, 1), {}, {0, 0, 90}}, {unitBox, {2.4f, 0, 0}}, true},
        {"capsule laid down, short", {CapsuleOf(0.5f, 4, 1), {}, {0, 0, 90}}, {unitBox, {2.6f, 0, 0}}, false},
        {"capsule scaled tall reaches", {upright, {}, {}, {1, 2, 1}}, {unitBox, {0, 2.4f, 0}}, true},
        {"capsule scaled tall short", {upright, {}, {}, {1, 2, 1}}, {unitBox, {0, 2.6f, 0}}, false},
        {"capsule scaled wide reaches", {upright, {}, {}, {2, 1, 1}}, {unitBox, {1.4f, 0, 0}}, true},
        {"capsule scaled wide short", {upright, {}, {}, {2, 1, 1}}, {unitBox, {1.6f, 0, 0}}, false},

        {"side by side capsules", {upright}, {upright, {0.99f, 0, 0}}, true},
        {"side by side capsules apart", {upright}, {upright, {1.01f, 0, 0}}, false},
        {"crossed capsules", {upright}, {CapsuleOf(0.5f, 4, 0), {0, 1.49f, 0}}, true},
        {"crossed capsules apart", {upright}, {CapsuleOf(0.5f, 4, 0), {0, 1.51f, 0}}, false},
        {"sphere on a box edge", {SphereOf(0.5f), {0.8f, 0.8f, 0}}, {unitBox}, true},
        {"sphere off a box edge", {SphereOf(0.5f), {0.9f, 0.9f, 0}}, {unitBox}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* a = Make("a", c.a);
        Collider* b = Make("b", c.b);
        a->isTrigger = true;
        EXPECT_EQ(a->Overlaps(*b), c.overlap);
        // Asked the other way round as well, because the answer mustn't depend on which shape is
        // asked.
        EXPECT_EQ(b->Overlaps(*a), c.overlap);
        // IsTouching() answers from the physics step, so a frame has to run once both objects are
        // in place.
        driver_.AdvanceFrames(1);
        EXPECT_EQ(physics_.IsTouching(*a, *b), c.overlap);
        // Removed at once, so that the next pair around the same origin doesn't share the scene
        // with this one.
        DestroyImmediate(&a->gameObject());
        DestroyImmediate(&b->gameObject());
    }
}

TEST_F(PhysicsColliderTest, BoundsFollowTheWorldTransform) {
    const float diag = std::sqrt(2.0f);
    Collider* turned = Make("turned", {BoxOf({1, 1, 1}), {3, 4, 5}, {0, 45, 0}});
    EXPECT_NEAR(glm::distance(turned->bounds().center, glm::vec3(3, 4, 5)), 0.0f, 1e-5f);
    // Turned by 45 degrees about y, the unit square seen from above is as wide as its diagonal,
    // while the height stays 1.
    EXPECT_NEAR(glm::distance(turned->bounds().size(), glm::vec3(diag, 1, diag)), 0.0f, 1e-5f);

    // Offset box under a turned, scaled parent: the offset turns and scales with it.
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().localScale = glm::vec3(2.0f);
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* box = child->AddComponent<BoxCollider>();
    box->center = {1, 0, 0};
    box->size = {2, 1, 1};
    const Bounds b = box->bounds();
    // The offset of 1 along x is doubled by the parent's scale and turned onto z, so the centre
    // keeps the parent's x of 10 and lies 2 away along z. abs() accepts either direction of turn.
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(b.center.z), 2.0f, 1e-5f);
    // The size {2, 1, 1} doubles to {4, 2, 2}, and the quarter turn swaps x and z.
    EXPECT_NEAR(glm::distance(b.size(), glm::vec3(2, 2, 4)), 0.0f, 1e-5f);

    // Asked again after each change, the box follows whatever moved on the way up.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"the parent moves", [&] { parent->transform().localPosition = {-4, 1, 0}; }},
        {"the parent turns back", [&] { parent->transform().SetLocalEulerAngles({0, 0, 0}); }},
        {"the parent shrinks", [&] { parent->transform().localScale = glm::vec3(0.5f); }},
        {"the box itself moves", [&] { child->transform().localPosition = {0, 3, 0}; }},
        {"the box leaves the parent", [&] { child->transform().SetParent(nullptr, false); }},
    };
    // The moves build on one another with no reset between them. Bounds kept from before a move
    // would no longer match the centre computed from the child's current matrix.
    for (const auto& [what, move] : moves) {
        move();
        const glm::vec3 expected(child->transform().localToWorldMatrix() * glm::vec4(box->center, 1.0f));
        EXPECT_NEAR(glm::distance(box->bounds().center, expected), 0.0f, 1e-5f) << what;
    }

    Collider* capsule = Make("capsule", {CapsuleOf(0.5f, 3, 2), {0, 1, 0}});
    // With direction 2 the height of 3 runs along z, 1.5 to each side; x and y extend by the
    // radius 0.5, around y = 1.
    EXPECT_NEAR(glm::distance(capsule->bounds().min(), glm::vec3(-0.5f, 0.5f, -1.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(capsule->bounds().max(), glm::vec3(0.5f, 1.5f, 1.5f)), 0.0f, 1e-5f);
    // Shorter than its caps: a ball.
    Collider* stub = Make("stub", {CapsuleOf(1, 0.5f, 1)});
    // The height of 0.5 is less than twice the radius, so the diameter of 2 decides on the long
    // axis too.
    EXPECT_NEAR(glm::distance(stub->bounds().size(), glm::vec3(2, 2, 2)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine
