/*
 * Checks which draws a RenderQueue collects from a scene, in what order and with what content,
 * without needing a GPU. The tests build objects under a GameDriver, make a queue from a
 * CameraView, switch culling on where it matters, collect the scene or one object's tree, and then
 * read items(). Most cameras stand at z = -5 with no rotation, looking along +Z with a 60 degree
 * view on a square target, so half the view's width and height is the depth times 0.577. Draws are
 * recognised by their source object's name or, in Outfit, by submesh and material colour. The last
 * test goes through the render system with a backend that draws nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Font.h"

namespace Engine {
namespace {

// The red channel doubles as a label: Outfit::Drawn turns it back into a number, so tests give
// each material its own tenth.
MaterialPtr Named(const char* name, float red, float alpha = 1.0f) {
    return Material::Create(name, Color(red, 0.0f, 0.0f, alpha));
}

// A mesh of three submeshes (box, sphere, cone) on one renderer, seen from a camera at -Z.
struct Outfit {
    GameDriver driver;
    GameObject* model = GameObject::Create("Outfit");
    MeshRenderer* renderer = nullptr;
    MeshPtr mesh = std::make_shared<Mesh>();

    Outfit() {
        mesh->Append(*Primitives::Box());
        mesh->Append(*Primitives::Sphere());
        mesh->Append(*Primitives::Cone());
        model->AddComponent<MeshFilter>(mesh);
        renderer = model->AddComponent<MeshRenderer>();
        // Slot i draws submesh i, so the order here pairs Top with the box, Skirt with the sphere
        // and Shoes with the cone.
        renderer->materials = {Named("Top", 0.1f), Named("Skirt", 0.2f), Named("Shoes", 0.3f)};
    }
    // Lists what would be drawn as "part:number", from the whole scene or, given a root, from that
    // object's tree alone. A new queue is built on each call, so changes made between calls show
    // up.
    std::vector<std::string> Drawn(GameObject* root = nullptr) {
        RenderQueue queue(CameraView::Looking({0, 0, -5}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
        if (root)
            queue.CollectHierarchy(*root);
        else
            queue.CollectScene();
        queue.Sort();
        std::vector<std::string> out;
        for (const DrawItem& d : queue.items()) {
            // The submeshes lie one after another in a shared index list, so where a draw starts
            // tells which part it is. Other box meshes start at index 0 as well and are listed as
            // "box" too, which the Destroy test uses for its extra objects.
            const SubMesh box = mesh->GetSubMesh(0), sphere = mesh->GetSubMesh(1);
            const char* part = d.indexStart == box.indexStart      ? "box"
                               : d.indexStart == sphere.indexStart ? "sphere"
                                                                   : "cone";
            // Colour identifies the material: red channel 0.1 per slot.
            out.push_back(std::string(part) + ":" +
                          std::to_string(static_cast<int>(std::lround(d.color.r * 10))));
        }
        // Sorted by text, so the expected lists do not depend on the draw order.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(RenderQueueTest, MaterialSlotsDrawTheirSubmeshesAndKeepOrderWhenRewritten) {
    Outfit o;
    EXPECT_EQ(o.Drawn(), (std::vector<std::string>{"box:1", "cone:3", "sphere:2"}));

    // Read the array, change it, write it back: the new order is what draws.
    std::vector<MaterialPtr> materials = o.renderer->materials;
    // Changes only the local copy; the renderer keeps its old order until the vector is assigned
    // back.
    std::swap(materials[0], materials[2]);
    o.renderer->materials = materials;
    EXPECT_EQ(o.renderer->materials[0]->name, "Shoes");
    EXPECT_EQ(o.renderer->materials[2]->name, "Top");
    EXPECT_EQ(o.Drawn(), (std::vector<std::string>{"box:3", "cone:1", "sphere:2"}));

    // Shared by pointer: editing the material changes every renderer using it.
    o.renderer->materials[1]->color.r = 0.9f;
    EXPECT_EQ(o.Drawn(), (std::vector<std::string>{"box:3", "cone:1", "sphere:9"}));

    // Fewer materials than submeshes: the first one draws the rest.
    o.renderer->materials = {Named("Only", 0.4f)};
    EXPECT_EQ(o.Drawn(), (std::vector<std::string>{"box:4", "cone:4", "sphere:4"}));
    // With no material at all there is no first one to fall back on, so nothing is drawn.
    o.renderer->materials.clear();
    EXPECT_TRUE(o.Drawn().empty());
}

TEST(RenderQueueTest, OnlyEnabledRenderersOfVisibleLayersDraw) {
    Outfit o;
    o.renderer->SetEnabled(false);
    EXPECT_TRUE(o.Drawn().empty());
    o.renderer->SetEnabled(true);
    o.model->layer = 5;
    // This queue serves only to supply a ready-made view. The view is copied, its mask changed,
    // and a second queue built from the copy.
    RenderQueue masked(CameraView::Looking({0, 0, -5}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
    CameraView view = masked.view();
    // Clears bit 5 and leaves all other layers visible, so the object's layer is the only reason
    // it can be left out.
    view.cullingMask = ~(1 << 5);
    RenderQueue queue(view);
    queue.CollectScene();
    EXPECT_TRUE(queue.items().empty());

    // A picture of one tree draws it even while it is switched off, but not its inactive children.
    o.model->SetActive(false);
    EXPECT_TRUE(o.Drawn().empty());
    // The same inactive object is drawn when it is the root asked for, and left out below when it
    // is a child of the root.
    EXPECT_EQ(o.Drawn(o.model).size(), 3u);
    GameObject* parent = GameObject::Create("Parent");
    o.model->transform().SetParent(&parent->transform());
    EXPECT_TRUE(o.Drawn(parent).empty());
}

// A Destroy takes effect at the end of the frame, but what it takes away draws nothing in that frame any
// more: neither the object nor anything under it. A delayed Destroy draws until its time comes; others draw on.
TEST(RenderQueueTest, WhatADestroyThisFrameTakesAwayDrawsNoMore) {
    Outfit o;
    // The red values continue Outfit's numbering, so the hat shows up as box:4 and the bystander
    // as box:5 beside the outfit's own box:1.
    auto boxOf = [](const char* name, const char* material, float red) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<MeshFilter>(Primitives::Box());
        g->AddComponent<MeshRenderer>()->materials = {Named(material, red)};
        return g;
    };
    GameObject* hat = boxOf("Hat", "Felt", 0.4f);
    hat->transform().SetParent(&o.model->transform());
    boxOf("Bystander", "Wool", 0.5f);
    const std::vector<std::string> all{"box:1", "box:4", "box:5", "cone:3", "sphere:2"};
    EXPECT_EQ(o.Drawn(), all);
    // No frame is run in this test, so the delay cannot run out, and the later Destroy has not yet
    // removed anything either. The queue itself has to notice that an object, or a parent above
    // it, is due to go.
    Destroy(hat, 1.0f);
    EXPECT_EQ(o.Drawn(), all) << "a delayed destroy draws until its time";
    Destroy(o.model);
    EXPECT_EQ(o.Drawn(), (std::vector<std::string>{"box:5"})) << "the outfit and the hat under it are gone";
    EXPECT_TRUE(o.Drawn(o.model).empty()) << "a picture of the tree draws none of it either";
}

// With culling on, a mesh is left out only when no part of it can be on screen; off, everything is drawn.
TEST(RenderQueueTest, CullingLeavesOutOnlyMeshesWhollyOutsideTheView) {
    GameDriver driver;
    struct Case {
        const char* name;
        glm::vec3 position;  // of a unit box; the camera at z = -5 sees 30 degrees either side
        bool drawn;
    };
    // At z = 5 the depth is 10 and the view reaches 5.77 to either side. The unit box at x = -6.2
    // extends to -5.7, just inside. The one at -7.5 extends to -7.0, outside even at its back
    // face, where the view reaches 6.06.
    const Case cases[] = {{"ahead", {0, 0, 5}, true},
                          {"poking in at the left edge", {-6.2f, 0, 5}, true},
                          {"beside the left edge", {-7.5f, 0, 5}, false},
                          {"far right", {30, 0, 5}, false},
                          {"above", {0, 30, 5}, false},
                          {"behind the camera", {0, 0, -8}, false},
                          {"past the far plane", {0, 0, 600}, false}};
    for (const Case& c : cases)
        CreatePrimitive(PrimitiveType::Box, c.name)->transform().localPosition = c.position;
    auto drawn = [](bool culling) {
        RenderQueue queue(CameraView::Looking({0, 0, -5}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
        if (culling) queue.EnableCulling();
        queue.CollectScene();
        std::vector<std::string> names;
        for (const DrawItem& d : queue.items()) names.push_back(d.source->gameObject().name);
        return names;
    };
    const std::vector<std::string> culled = drawn(true);
    for (const Case& c : cases)
        EXPECT_EQ(std::count(culled.begin(), culled.end(), c.name), c.drawn ? 1 : 0) << c.name;
    // Without culling the same scene yields all the boxes, which shows that the missing ones were
    // culled and not absent for another reason.
    EXPECT_EQ(drawn(false).size(), std::size(cases));
}

// Sprites and world text are per-frame quads that culling has to judge one by one; they, and meshes too, are
// also left out wherever they could not change a pixel: no alpha to blend with, or a scale of 0.
TEST(RenderQueueTest, CullingLeavesOutQuadsOffScreenAndDrawsThatChangeNoPixel) {
    GameDriver driver;
    // The text cases need glyphs to draw. Stopping here keeps a missing font from looking like a
    // culling error.
    ASSERT_TRUE(Font::Available()) << "no font; see the UI font log line";
    enum class Kind { Sprite, Text, Box, Quad };
    struct Case {
        const char* name;
        Kind kind;
        glm::vec3 position;  // the camera at z = -5 sees 30 degrees either side: x = +-5.8 at z = 5
        // The defaults describe an ordinary visible object, so a case that gives only a position
        // is one expected to be drawn.
        glm::vec3 scale{1.0f};
        float alpha = 1.0f;
        bool drawn = true;
    };
    // The sprite is 2 units wide: at x = 6.6 its left edge is at 5.6, inside the 5.77 limit, and
    // at 7.5 it is at 6.5, outside. A box flattened on one axis still has faces with area and is
    // drawn, but flattened on two axes it is only a line. An alpha of 0.01 still counts as
    // visible; only 0 is left out.
    const Case cases[] = {
        {"sprite ahead", Kind::Sprite, {0, 0, 5}},
        {"sprite poking in at the right edge", Kind::Sprite, {6.6f, 0, 5}},
        {"sprite beside the right edge", Kind::Sprite, {7.5f, 0, 5}, {1, 1, 1}, 1.0f, false},
        {"sprite behind the camera", Kind::Sprite, {0, 0, -7}, {1, 1, 1}, 1.0f, false},
        {"sprite of scale 0", Kind::Sprite, {0, 1, 5}, {0, 0, 0}, 1.0f, false},
        {"sprite squashed to a line", Kind::Sprite, {0, 1, 5}, {1, 0, 1}, 1.0f, false},
        {"sprite without alpha", Kind::Sprite, {0, -1, 5}, {1, 1, 1}, 0.0f, false},
        {"text ahead", Kind::Text, {0, 2, 5}},
        {"text whose outline pokes in at the top", Kind::Text, {0, 5.0f, 2}},
        {"text above the view", Kind::Text, {0, 30, 5}, {1, 1, 1}, 1.0f, false},
        {"text of scale 0", Kind::Text, {0, 2, 5}, {0, 0, 0}, 1.0f, false},
        {"text without alpha", Kind::Text, {0, 2, 5}, {1, 1, 1}, 0.0f, false},
        {"box squashed flat", Kind::Box, {2, 0, 5}, {1, 0, 1}},
        {"box squashed to a line", Kind::Box, {2, 0, 5}, {0, 1, 0}, 1.0f, false},
        {"box of scale 0", Kind::Box, {2, 0, 5}, {0, 0, 0}, 1.0f, false},
        {"faint quad", Kind::Quad, {-2, 0, 5}, {1, 1, 1}, 0.01f},
        {"quad without alpha", Kind::Quad, {-2, 0, 5}, {1, 1, 1}, 0.0f, false},
    };
    for (const Case& c : cases) {
        GameObject* go = nullptr;
        if (c.kind == Kind::Sprite) {
            go = GameObject::Create(c.name);
            auto* sprite = go->AddComponent<SpriteRenderer>();
            sprite->sprite = Sprite::FromTexture(std::make_shared<Texture>(200, 100));  // 2 x 1 units
            sprite->color.a = c.alpha;
        } else if (c.kind == Kind::Text) {
            // Colour alpha sits on the component for sprites and text, but on the material for
            // meshes, so each branch applies c.alpha in its own place.
            go = GameObject::Create(c.name);
            auto* text = go->AddComponent<TextMesh>();
            text->text = "Penny";
            text->characterSize = 0.25f;
            text->color.a = c.alpha;
            text->outlineColor = Color::Black();
            text->outlineWidth = 1.0f;  // reaches 0.15 units into the view from the text at the top
        } else {
            go = CreatePrimitive(c.kind == Kind::Box ? PrimitiveType::Box : PrimitiveType::Quad, c.name);
            go->GetComponent<MeshRenderer>()->materials = {Material::Create(c.name, Color(1, 1, 1, c.alpha))};
        }
        go->transform().localPosition = c.position;
        go->transform().localScale = c.scale;
    }
    // Built after all the objects are in place, since one queue collects and judges the whole set
    // together.
    RenderQueue queue(CameraView::Looking({0, 0, -5}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
    queue.EnableCulling();
    queue.CollectScene();
    std::vector<std::string> drawn;
    for (const DrawItem& d : queue.items()) drawn.push_back(d.source->gameObject().name);
    for (const Case& c : cases)
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), c.name), c.drawn ? 1 : 0) << c.name;
}

TEST(RenderQueueTest, BlendedDrawsComeLastBackToFrontWithinSortingOrder) {
    GameDriver driver;
    struct DepthCase {
        const char* name;
        float z, alpha;
        int order;
    };
    // Listed in neither depth nor name order, so the expected result cannot come from creation
    // order. The label is the farthest away, at z = 9, yet comes last because its sorting order of
    // 1 outranks depth; the others share order 0 and go 8, 4, 1.
    const DepthCase cases[] = {{"near", 1, 0.5f, 0},
                               {"solid", 2, 1.0f, 0},
                               {"far", 8, 0.5f, 0},
                               {"label", 9, 0.5f, 1},
                               {"mid", 4, 0.5f, 0}};
    for (const DepthCase& s : cases) {
        GameObject* go = CreatePrimitive(PrimitiveType::Quad, s.name);
        go->transform().localPosition = {0, 0, s.z};
        auto* r = go->GetComponent<MeshRenderer>();
        r->materials = {Material::Create(s.name, Color(1, 1, 1, s.alpha))};
        r->sortingOrder = s.order;
    }
    RenderQueue queue(CameraView::Looking({0, 0, -5}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
    queue.CollectScene();
    // The order and the opaque count are read only after Sort. The solid quad comes first because
    // its alpha of 1 needs no blending with what lies behind it.
    queue.Sort();
    std::vector<std::string> order;
    for (const DrawItem& d : queue.items()) order.push_back(d.source->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"solid", "far", "mid", "near", "label"}));
    EXPECT_EQ(queue.opaqueCount(), 1u);
}

TEST(RenderQueueTest, SpritesBecomeWorldQuadsOfTheirPixelSize) {
    GameDriver driver;
    auto texture = std::make_shared<Texture>(200, 100);
    GameObject* go = GameObject::Create("Badge");
    go->transform().localPosition = {1, 2, 3};
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(texture);
    // Size in world units is pixels divided by this: 200 / 100 = 2 wide and 100 / 100 = 1 high.
    sprite->pixelsPerUnit = 100.0f;
    sprite->color = Color(1, 0, 0, 1);
    RenderQueue queue(CameraView::Looking({0, 0, -5}, glm::quat(1, 0, 0, 0), 60.0f, 100, 100));
    queue.CollectScene();
    ASSERT_EQ(queue.items().size(), 1u);
    const DrawItem& item = queue.items()[0];
    EXPECT_EQ(item.texture, texture);
    // Holds even though the colour has full alpha: a sprite is drawn as a blended item.
    EXPECT_TRUE(item.transparent);
    EXPECT_EQ(item.indexCount, 6u);
    BoundsBuilder box;
    // The sprite is the only object in the scene, so these vertices are all its own. Their bounds
    // give both the quad's size and its centre, which has to be the object's position.
    for (const RenderVertex& v : queue.dynamicVertices()) {
        box.Add(v.position);
        EXPECT_EQ(v.color, glm::u8vec4(255, 0, 0, 255));
    }
    const Bounds b = box.bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(b.center, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST(RenderQueueTest, ObjectPicturesWithoutAGpuArePlaceholdersOfTheRightSize) {
    GameDriver driver;
    InstallRenderSystem(driver.world(), std::make_unique<NullRenderBackend>());
    GameObject* dress = CreatePrimitive(PrimitiveType::Cone, "Dress");
    // Drops earlier log lines, so the placeholder message found below must come from this picture.
    Log::ClearCaptured();
    TexturePtr picture = RenderObjectToTexture(*dress, 96, 128);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 96);
    EXPECT_EQ(picture->height, 128);
    // Four bytes per pixel: 96 * 128 * 4 = 49152. The placeholder has full pixel data, not only a
    // width and height.
    EXPECT_EQ(picture->rgba.size(), 96u * 128u * 4u);
    EXPECT_TRUE(Log::Contains("placeholder 96x128 for 'Dress'"));
    EXPECT_FALSE(RenderSystem::Current()->CaptureFrame()) << "and no frames to read back";
}

}  // namespace
}  // namespace Engine
