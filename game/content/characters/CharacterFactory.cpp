/*
 * Assembles a complete playable or opponent character in code: a bone hierarchy, skinned body and
 * clothes made of primitive shapes, particle effects, a name label, animation and contact
 * components. CharacterTemplate wraps Build in a callback; Build makes the rig first, then hangs a
 * child object on the root for each wardrobe item, and finally wires the results into Outfit and
 * Personality. Materials and geometry are shared between models through a cache keyed by item
 * name, so two different items must not carry the same name. Geometry is deferred: a renderer gets
 * a callback that builds the mesh from matrices recorded while the model stood in its rest pose.
 */
#include "game/content/characters/CharacterFactory.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <unordered_map>

#include "game/content/characters/CharacterRig.h"
#include "game/content/art/ProceduralArt.h"
#include "game/content/characters/SpeechKit.h"
#include "game/data/UsernamePool.h"
#include "game/runway/CharacterAnimController.h"
#include "game/runway/CharacterAnimatorController.h"
#include "game/runway/CollisionListener.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "game/runway/PlayAnimator.h"
#include "game/runway/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshBuilder.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace Core::Content {

using namespace Engine;
namespace Rig = CharacterRig;

namespace {

using Bones = std::vector<Ref<Transform>>;

// A cylinder whose top radius is `taper` times its bottom one, two units tall like the cylinder: skirts,
// sleeves and boots.
MeshPtr Frustum(float taper, int segments = 16) {
    // Each triangle gets three vertices of its own and one face normal, so the sides look faceted.
    // With 16 segments and a positive taper that makes 16 * 4 = 64 triangles and 192 vertices.
    auto mesh = std::make_shared<Mesh>();
    const float bottom = 0.5f, top = 0.5f * taper;
    auto addTriangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
        // Front faces wind so that cross(b - a, c - a) points outwards.
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
        // Taken before the vertices are pushed, so the three indices added below point at this
        // triangle's own corners.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        for (const glm::vec3& p : {a, b, c}) {
            mesh->positions.push_back(p);
            mesh->normals.push_back(n);
            // A flat projection along z: x from -0.5 to 0.5 and y from -1 to 1 both land in 0 to
            // 1.
            mesh->uvs.push_back({p.x + 0.5f, p.y * 0.5f + 0.5f});
        }
        for (uint32_t i = 0; i < 3; ++i) mesh->indices.push_back(base + i);
    };
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0{std::cos(a0), 0.0f, std::sin(a0)}, d1{std::cos(a1), 0.0f, std::sin(a1)};
        const glm::vec3 b0 = d0 * bottom - glm::vec3(0, 1, 0), b1 = d1 * bottom - glm::vec3(0, 1, 0);
        const glm::vec3 t0 = d0 * top + glm::vec3(0, 1, 0), t1 = d1 * top + glm::vec3(0, 1, 0);
        // The direction through the middle of this segment. It only tells addTriangle which side
        // is outside; the stored normal comes from the triangle itself.
        const glm::vec3 out = glm::normalize(d0 + d1);
        addTriangle(b0, b1, t1, out);
        addTriangle(b0, t1, t0, out);
        addTriangle(glm::vec3(0, -1, 0), b0, b1, {0, -1, 0});
        if (top > 0.0f) addTriangle(glm::vec3(0, 1, 0), t0, t1, {0, 1, 0});
    }
    return mesh;
}

// Low-poly primitives for the toy look; a model carries a few hundred of these parts.
const Mesh& ShapeMesh(const std::string& shape, float taper) {
    static std::map<std::pair<std::string, int>, MeshPtr> cache;
    // The taper counts for frustums alone and is rounded to thousandths, because a float makes a
    // poor key. The mesh is built from the rounded value too: 0.7004 and 0.7 both give 700 and
    // share one mesh.
    const int taperKey = shape == "frustum" ? static_cast<int>(std::lround(taper * 1000.0f)) : 0;
    // A reference into the map, so the assignments below fill the cache slot itself. These
    // primitives live in their own static map, which ClearCache does not touch.
    MeshPtr& mesh = cache[{shape, taperKey}];
    if (!mesh) {
        if (shape == "box")
            mesh = Primitives::Box();
        else if (shape == "sphere")
            mesh = Primitives::Sphere(0.5f, 16, 10);
        else if (shape == "capsule")
            mesh = Primitives::Capsule(0.5f, 2.0f, 14, 4);
        else if (shape == "cylinder")
            mesh = Primitives::Cylinder(0.5f, 2.0f, 16);
        else if (shape == "cone")
            mesh = Primitives::Cone(0.5f, 1.0f, 16);
        else if (shape == "torus")
            mesh = Primitives::Torus(0.5f, 0.15f, 24, 8);
        else
            mesh = Frustum(static_cast<float>(taperKey) / 1000.0f);
    }
    return *mesh;
}

// Applied from right to left: scale in the shape's own axes, then rotation, then the move to the
// part's place relative to its bone. In another order the scale would skew a turned part or
// stretch its offset. Rotation is in degrees. As the shapes have radius 0.5, the x and z scales of
// a cylinder read as diameters, while its y scale is half the height.
glm::mat4 PartOffset(const WardrobePart& part) {
    return glm::translate(glm::mat4(1.0f), part.position) *
           glm::mat4_cast(glm::quat(glm::radians(part.rotation))) * glm::scale(glm::mat4(1.0f), part.scale);
}

// One cache entry per item name. Its two halves are filled at different times: materials by
// SharedEntry when a model is made, the mesh by SharedMesh when one is first needed, so a null
// mesh is a normal state.
struct Built {
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;  // null where the slot shows the skin
};

// A reference to an entry survives later insertions into the map, but not ClearCache, so none may
// be held across that call.
std::unordered_map<std::string, Built>& Cache() {
    static std::unordered_map<std::string, Built> cache;
    return cache;
}

// The shared materials of a variation, made on its first use; its geometry comes later (SharedMesh).
Built& SharedEntry(const WardrobeItem& item) {
    // Looks up by name alone: the first item to use a name decides the materials for later ones.
    Built& built = Cache()[item.name];
    // The null pushed for a skin slot keeps the slot numbers aligned with the parts and lets
    // AddSkinned put in each model's own skin.
    if (built.materials.empty())
        for (const WardrobeSlot& slot : item.slots)
            built.materials.push_back(
                slot.name == Wardrobe::SkinSlot ? nullptr : Material::Create(slot.name, slot.color));
    return built;
}

// The variation's geometry, built once per name on the rig's pose as it was when the model was made.
MeshPtr SharedMesh(const WardrobeItem& item, const glm::mat4& rendererToWorld,
                   const std::vector<glm::mat4>& boneToWorld) {
    // Looked up again here instead of keeping a reference from AddSkinned, since the cache may
    // have been cleared between making the model and drawing it. In that case this creates an
    // entry with geometry only, and the next SharedEntry call finds its materials empty and fills
    // them.
    Built& built = Cache()[item.name];
    // Several renderers may be waiting for the same item. The first to ask builds the mesh from
    // its matrices; the others drop theirs and take the finished one.
    if (built.mesh) return built.mesh;
    SkinnedMeshBuilder builder(rendererToWorld, boneToWorld);
    for (const WardrobePart& part : item.parts)
        builder.AddPart(ShapeMesh(part.shape, part.taper), part.bone, part.slot, PartOffset(part));
    built.mesh = builder.Build(item.name);
    return built.mesh;
}

// The world matrices of a model's transforms as it stands while it is being made, each worked out once for
// all of its variations (nothing moves while a model is built): the same products localToWorldMatrix
// forms, without building the chain above every bone again for every variation.
class PoseMemo {
public:
    // Keeps a reference, not a copy: the bone list must outlive the memo, and it should be
    // complete before the first BoneToWorld call.
    explicit PoseMemo(const Bones& bones) : bones_(bones) {}

    // Climbs to the root on the first request and records each ancestor on the way, so a sibling
    // bone later needs a single multiplication. The result is returned by value because worlds_
    // can reallocate as it grows. A transform moved after its first lookup would still yield the
    // old matrix.
    glm::mat4 WorldOf(const Transform& t) {
        for (const auto& [known, matrix] : worlds_)
            if (known == &t) return matrix;
        // The parent's matrix stands on the left, so the local one applies first. The recursion
        // ends at a transform without a parent.
        const glm::mat4 matrix = t.parent() ? WorldOf(*t.parent()) * t.LocalMatrix() : t.LocalMatrix();
        worlds_.emplace_back(&t, matrix);
        return matrix;
    }
    // A variation's renderer hangs off the model; its own matrix is not kept, the model's are.
    glm::mat4 RendererToWorld(const Transform& renderer) {
        return renderer.parent() ? WorldOf(*renderer.parent()) * renderer.LocalMatrix()
                                 : renderer.LocalMatrix();
    }
    // Every bone's world matrix, one list shared by all the variations; a missing bone takes the
    // renderer's matrix, so a rig with a gap gets a list per renderer.
    std::shared_ptr<const std::vector<glm::mat4>> BoneToWorld(const glm::mat4& rendererToWorld) {
        // One missing bone is enough to rule out sharing, because its place is filled with a
        // matrix that differs between renderers.
        const bool complete = std::all_of(bones_.begin(), bones_.end(),
                                          [](const Ref<Transform>& bone) { return bone.Get() != nullptr; });
        if (complete && shared_) return shared_;
        auto list = std::make_shared<std::vector<glm::mat4>>();
        list->reserve(bones_.size());
        // The list keeps the order of bones_, gaps included, so that a part's bone index picks the
        // right matrix.
        for (const Ref<Transform>& bone : bones_) list->push_back(bone ? WorldOf(*bone) : rendererToWorld);
        if (complete) shared_ = list;
        return list;
    }

private:
    const Bones& bones_;
    std::vector<std::pair<const Transform*, glm::mat4>> worlds_;
    std::shared_ptr<const std::vector<glm::mat4>> shared_;
};

// The renderer gets its materials now and its geometry when first drawn: a model carries every variation
// of its template, and most are never shown (none at all in a headless run).
SkinnedMeshRenderer& AddSkinned(GameObject& object, const WardrobeItem& item, PoseMemo& pose,
                                const Bones& bones, const MaterialPtr& skin) {
    // Takes the materials, and the mesh too if an earlier model has already caused it to be built.
    const Built& built = SharedEntry(item);
    auto* renderer = object.AddComponent<SkinnedMeshRenderer>();
    if (built.mesh) {
        renderer->sharedMesh = built.mesh;
    } else {
        const glm::mat4 rendererToWorld = pose.RendererToWorld(object.transform());
        // Everything is captured by value: the item is copied and the matrix list is held by
        // shared pointer, because the callback may run long after the PoseMemo and the caller's
        // arguments are gone. Recording the pose now matters as well, since by the first draw the
        // model may have been moved or animated.
        renderer->meshSource = [item, rendererToWorld, boneToWorld = pose.BoneToWorld(rendererToWorld)] {
            return SharedMesh(item, rendererToWorld, *boneToWorld);
        };
    }
    renderer->bones = bones;
    renderer->materials = built.materials;
    // Fills the skin slots in the renderer's own list. The cached entry keeps its nulls, so
    // another model can use the same item with a different skin.
    for (MaterialPtr& material : renderer->materials)
        if (!material) material = skin;
    return *renderer;
}

// Shorthand for the tables below. The slot is an index into the item's slots, and the rotation is
// in degrees.
WardrobePart Part(const char* shape, Rig::Bone bone, glm::vec3 position, glm::vec3 scale, int slot = 0,
                  glm::vec3 rotation = {}) {
    WardrobePart part;
    part.shape = shape;
    part.bone = bone;
    part.position = position;
    part.scale = scale;
    part.slot = slot;
    part.rotation = rotation;
    return part;
}

// The body: skin in slot 0, the face's dark shapes in slot 1, the mouth in slot 2.
WardrobeItem BodyItem() {
    WardrobeItem body;
    body.name = "Body";
    // The skin slot needs no colour, as SharedEntry makes no material for it.
    body.slots = {
        {Wardrobe::SkinSlot, {}}, {"face", Color::FromHex(0x2b1b45)}, {"lips", Color::FromHex(0xc0395a)}};
    auto& p = body.parts;
    p.push_back(Part("sphere", Rig::Hips, {0, 0.0f, 0}, {0.34f, 0.24f, 0.22f}));
    p.push_back(Part("capsule", Rig::Spine, {0, 0.03f, 0}, {0.25f, 0.13f, 0.18f}));
    p.push_back(Part("capsule", Rig::Chest, {0, 0.05f, 0}, {0.34f, 0.15f, 0.21f}));
    p.push_back(Part("sphere", Rig::Chest, {-0.065f, 0.06f, 0.07f}, {0.13f, 0.12f, 0.1f}));
    p.push_back(Part("sphere", Rig::Chest, {0.065f, 0.06f, 0.07f}, {0.13f, 0.12f, 0.1f}));
    // The neck: a y scale of 0.07 on a cylinder two units tall gives a height of 0.14.
    p.push_back(Part("cylinder", Rig::Chest, {0, 0.2f, 0}, {0.09f, 0.07f, 0.09f}));
    // Turned by 90 degrees about z, so its long axis runs from shoulder to shoulder.
    p.push_back(Part("capsule", Rig::Chest, {0, 0.14f, -0.005f}, {0.11f, 0.2f, 0.13f}, 0, {0, 0, 90}));
    // The face parts are placed against this sphere. Its front reaches z = 0.01 + 0.35 / 2 =
    // 0.185, and an eye centred at 0.16 with a depth of 0.04 reaches 0.18; further out, where the
    // head curves away, that is enough to show. Changing the head's size or offset means moving
    // the eyes, brows and mouth with it.
    p.push_back(Part("sphere", Rig::Head, {0, 0.19f, 0.01f}, {0.34f, 0.4f, 0.35f}));
    // Builds both halves from one set of numbers. Limb parts sit at x = 0 because the left or
    // right bone already supplies the side; parts on the shared head bone have to mirror x
    // themselves.
    for (float side : {-1.0f, 1.0f}) {
        const Rig::Bone upperArm = side < 0 ? Rig::UpperArmL : Rig::UpperArmR;
        const Rig::Bone lowerArm = side < 0 ? Rig::LowerArmL : Rig::LowerArmR;
        const Rig::Bone upperLeg = side < 0 ? Rig::UpperLegL : Rig::UpperLegR;
        const Rig::Bone lowerLeg = side < 0 ? Rig::LowerLegL : Rig::LowerLegR;
        const Rig::Bone foot = side < 0 ? Rig::FootL : Rig::FootR;
        p.push_back(Part("sphere", upperArm, {0, 0, 0}, glm::vec3(0.105f)));
        p.push_back(Part("capsule", upperArm, {0, -0.15f, 0}, {0.085f, 0.16f, 0.085f}));
        p.push_back(Part("capsule", lowerArm, {0, -0.14f, 0}, {0.07f, 0.15f, 0.07f}));
        p.push_back(Part("sphere", lowerArm, {0, -0.31f, 0.01f}, {0.07f, 0.11f, 0.055f}));
        p.push_back(Part("capsule", upperLeg, {0, -0.23f, 0}, {0.14f, 0.25f, 0.14f}));
        p.push_back(Part("sphere", lowerLeg, {0, 0.0f, 0}, glm::vec3(0.115f)));
        p.push_back(Part("capsule", lowerLeg, {0, -0.21f, 0}, {0.105f, 0.23f, 0.105f}));
        p.push_back(Part("sphere", foot, {0, -0.035f, 0.05f}, {0.09f, 0.07f, 0.22f}));
        // Eyes, brows: dark; the face looks along +z.
        p.push_back(Part("sphere", Rig::Head, {side * 0.075f, 0.19f, 0.16f}, {0.055f, 0.08f, 0.04f}, 1));
        // The roll changes sign with the side, so the brows tilt as mirror images of each other.
        p.push_back(Part("box", Rig::Head, {side * 0.08f, 0.265f, 0.16f}, {0.075f, 0.014f, 0.02f}, 1,
                         {0, 0, side * -8.0f}));
    }
    // A capsule laid on its side, so its y scale sets the width of the mouth.
    p.push_back(Part("capsule", Rig::Head, {0, 0.085f, 0.165f}, {0.016f, 0.035f, 0.016f}, 2, {0, 0, 90}));
    return body;
}

WardrobeItem Underwear(bool top) {
    WardrobeItem item;
    item.name = top ? "BikiniTop" : "BikiniBot";
    // A placeholder colour: Build replaces this material with one from BikiniMaterials.
    item.slots = {{"bikini", Color::White()}};
    if (top) {
        // Slightly larger than the chest capsule beneath it, 0.345 against 0.34 wide and 0.215
        // against 0.21 deep, so the cloth lies outside the skin instead of being hidden in it.
        item.parts.push_back(Part("capsule", Rig::Chest, {0, 0.06f, 0.0f}, {0.345f, 0.06f, 0.215f}));
        for (float side : {-1.0f, 1.0f})
            item.parts.push_back(
                Part("sphere", Rig::Chest, {side * 0.065f, 0.06f, 0.075f}, {0.14f, 0.13f, 0.1f}));
    } else {
        // Wider and deeper than the hips sphere (0.35 by 0.228 against 0.34 by 0.22) but shorter
        // and set lower, so it covers just a band of it.
        item.parts.push_back(Part("sphere", Rig::Hips, {0, -0.035f, 0}, {0.35f, 0.2f, 0.228f}));
    }
    return item;
}

// The look without any hair variation: a close crop that every hair variation covers (a default bun or
// ponytail would poke through the worn hair). The opponent is the blonde one.
WardrobeItem DefaultHair(bool ai) {
    WardrobeItem item;
    // The two looks need separate names because the cache goes by name; with one name the second
    // would get the first one's colour and shape.
    item.name = ai ? "DefaultHairAi" : "DefaultHair";
    item.slots = {{"hair", Color::FromHex(ai ? 0xf2cf5b : 0x3b2418)}};
    // Larger than the head sphere but shifted back: its front ends at z = -0.035 + 0.365 / 2 =
    // 0.1475, short of the face at 0.185, while the top and back of the head are covered.
    item.parts.push_back(Part("sphere", Rig::Head, {0, 0.225f, -0.035f}, {0.36f, 0.365f, 0.365f}));
    // The fringe, swept to opposite sides for the player and the opponent by flipping both the
    // offset and the roll.
    item.parts.push_back(Part("sphere", Rig::Head, {ai ? -0.05f : 0.05f, 0.3f, 0.05f}, {0.2f, 0.1f, 0.15f}, 0,
                              {-12, 0, ai ? 12.0f : -12.0f}));
    return item;
}

WardrobeItem TattooItem() {
    WardrobeItem item;
    item.name = "Tattoo";
    item.slots = {{"ink", Color::FromHex(0x2b1b45)}};
    // Two thin boxes with height and depth swapped form a cross. With a unit box the outer face
    // lies at x = 0.04 + 0.006 = 0.046, just beyond the arm's radius of 0.085 / 2 = 0.0425, so the
    // mark stands clear of the skin.
    item.parts.push_back(
        Part("box", Rig::UpperArmR, {0.04f, -0.14f, 0.0f}, {0.012f, 0.07f, 0.035f}, 0, {0, 0, 0}));
    item.parts.push_back(
        Part("box", Rig::UpperArmR, {0.04f, -0.14f, 0.0f}, {0.012f, 0.035f, 0.07f}, 0, {0, 0, 0}));
    return item;
}

// The star is drawn white so that the material colour alone tints it. Each call makes a new
// material, so a change to one effect's material leaves the others as they are.
MaterialPtr ParticleMaterial(Color color) {
    MaterialPtr material = Material::Create("particle", color, MaterialShader::Unlit);
    material->mainTexture = ProceduralArt::Star(Color::White())->texture;
    material->blendMode = BlendMode::Transparent;
    return material;
}

// Sets the defaults the effects have in common and returns the system, so that callers can
// override emission, radius or colours afterwards. Lifetime, speed and size are upper limits of a
// range: a size of 0.2 gives particles from 0.12 to 0.2.
ParticleSystem& AddParticles(GameObject& object, Color color, bool loop, float size, float speed,
                             float lifetime) {
    auto* particles = object.AddComponent<ParticleSystem>();
    particles->main.loop = loop;
    particles->main.duration = loop ? 5.0f : 0.6f;
    // A looping effect plays as soon as its object is active, so switching the object is enough to
    // control it. A single burst has to be played explicitly.
    particles->main.playOnAwake = loop;
    particles->main.startLifetime = {lifetime * 0.6f, lifetime};
    particles->main.startSpeed = {speed * 0.5f, speed};
    particles->main.startSize = {size * 0.6f, size};
    particles->main.startColor = {color, Color::White()};
    particles->main.maxParticles = 80;
    particles->colorOverLifetime.enabled = true;
    // Fades to zero alpha, so particles vanish gradually; this relies on the transparent blend
    // mode set in ParticleMaterial.
    particles->colorOverLifetime.end = Color(1, 1, 1, 0);
    particles->shape.shapeType = ParticleSystemShapeType::Sphere;
    particles->shape.radius = 0.3f;
    particles->materials = {ParticleMaterial(color)};
    return *particles;
}

GameObject& Child(const std::string& name, GameObject& parent, glm::vec3 position = {}) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    // A local position, so offsets such as the 2.5 of the name label are measured from the model's
    // root wherever it stands.
    object->transform().localPosition = position;
    return *object;
}

// An effect the shop switches on: inactive until then.
GameObject& Effect(const std::string& name, GameObject& parent, glm::vec3 position) {
    GameObject& object = Child(name, parent, position);
    // Done before the caller adds the particle system, so a looping one is attached to an object
    // that is already off.
    object.SetActive(false);
    return object;
}

// The names come from the controller's own constants, so they stay in step with the state machine
// that Build assigns to the Animator.
const std::vector<std::string>& PlayedStates() {
    static const std::vector<std::string> names{Models::CharacterAnimatorController::BeforeGradingState,
                                                Models::CharacterAnimatorController::FinalIdleState,
                                                Models::CharacterAnimatorController::WalkToOpponentState,
                                                Models::CharacterAnimatorController::GetKickedState,
                                                Models::CharacterAnimatorController::StandingIdleState,
                                                Models::CharacterAnimatorController::RunState};
    return names;
}

}  // namespace

// Adds the four later effects and stores them in the order of their numbers: effect 4 is at index
// 0 and effect 7 at index 3. Reordering the list would change which effect a number selects. The
// rig must exist already, because the halo is skinned to the head bone.
void CharacterFactory::AddExtraEffects(GameObject& root, Models::Personality& personality, const Bones& bones) {
    // 4: confetti around the model.
    GameObject& confetti = Effect("ConfettiTrail", root, {0.0f, 1.3f, 0.0f});
    ParticleSystem& bits = AddParticles(confetti, Color::FromHex(0x4fd8ff), true, 0.1f, 0.9f, 1.1f);
    bits.main.startColor = {Color::FromHex(0xff4f9a), Color::FromHex(0xffe23f)};
    // Simulated in world space, so the pieces stay where they were released and trail behind a
    // walking model. The stardust below does not set this.
    bits.main.simulationSpace = ParticleSystemSimulationSpace::World;
    bits.emission.rateOverTime = 14.0f;
    bits.shape.radius = 0.5f;
    // 5: bubbles rising from the feet.
    GameObject& bubbles = Effect("BubbleTrail", root, {0.0f, 0.2f, 0.0f});
    ParticleSystem& rising = AddParticles(bubbles, Color::FromHex(0x9fe8ff), true, 0.16f, 0.5f, 1.8f);
    rising.main.simulationSpace = ParticleSystemSimulationSpace::World;
    rising.emission.rateOverTime = 6.0f;
    rising.shape.radius = 0.35f;
    // 6: a golden halo over the head.
    static const WardrobeItem halo = [] {
        WardrobeItem item;
        item.name = "Halo";
        item.slots = {{"halo", Color::FromHex(0xffd23f)}};
        item.parts.push_back(Part("torus", Rig::Head, {0, 0.5f, 0.0f}, {0.36f, 0.36f, 0.36f}));
        return item;
    }();
    // The skin argument is a formality here, since the halo has no skin slot.
    GameObject& haloObject = *AddVariation(root, halo, bones, SkinMaterials()[0]);
    haloObject.name = "Halo";
    haloObject.SetActive(false);
    // 7: violet stardust swirling low.
    GameObject& dust = Effect("Stardust", root, {0.0f, 0.5f, 0.0f});
    ParticleSystem& stars = AddParticles(dust, Color::FromHex(0xb47cff), true, 0.12f, 0.35f, 1.3f);
    stars.emission.rateOverTime = 10.0f;
    stars.shape.radius = 0.55f;
    // Holds the halo's object beside the particle ones, so all four are switched the same way, by
    // activating the object.
    personality.extraEffects = {&confetti, &bubbles, &haloObject, &dust};
}

// One set for the whole process, so changing a material here changes it on all models that wear
// it. The list has eight entries, like BikiniMaterials, HairMaterials and ModelHeights, and the
// first is what Build puts on a new model.
const std::vector<MaterialPtr>& CharacterFactory::SkinMaterials() {
    static const std::vector<MaterialPtr> skins{Material::Create("skin_Porcelain", Color::FromHex(0xf6cfb4)),
                                                Material::Create("skin_Honey", Color::FromHex(0xe0a872)),
                                                Material::Create("skin_Caramel", Color::FromHex(0xb87445)),
                                                Material::Create("skin_Espresso", Color::FromHex(0x6e4129)),
                                                Material::Create("skin_Rosy", Color::FromHex(0xf2b8a0)),
                                                Material::Create("skin_Olive", Color::FromHex(0xc99a6b)),
                                                Material::Create("skin_Bronze", Color::FromHex(0x9a5b34)),
                                                Material::Create("skin_Ebony", Color::FromHex(0x4a2a1a))};
    return skins;
}

// Build puts the first entry on both underwear pieces and gives the whole list to Personality.
const std::vector<MaterialPtr>& CharacterFactory::BikiniMaterials() {
    static const std::vector<MaterialPtr> bikinis{
        Material::Create("bikini_Flamingo", Color::FromHex(0xff4f9a)),
        Material::Create("bikini_Lagoon", Color::FromHex(0x19c2c2)),
        Material::Create("bikini_Sunflower", Color::FromHex(0xffc233)),
        Material::Create("bikini_Violet", Color::FromHex(0x8f5cff)),
        Material::Create("bikini_Coral", Color::FromHex(0xff6f59)),
        Material::Create("bikini_Mint", Color::FromHex(0x3ddc97)),
        Material::Create("bikini_Sky", Color::FromHex(0x4fa3ff)),
        Material::Create("bikini_Gold", Color::FromHex(0xe6b422))};
    return bikinis;
}

const std::vector<MaterialPtr>& CharacterFactory::HairMaterials() {
    // The first four keep the player's dark default hair; the shop's later models bring their own.
    static const MaterialPtr dark = Material::Create("hair", Color::FromHex(0x3b2418));
    // The dark material is repeated rather than left out, so that this list keeps eight entries
    // and its positions match the skins: index 4 is skin_Rosy there and hair_Ruby here.
    static const std::vector<MaterialPtr> hair{dark,
                                               dark,
                                               dark,
                                               dark,
                                               Material::Create("hair_Ruby", Color::FromHex(0xb3261e)),
                                               Material::Create("hair_Platinum", Color::FromHex(0xe8e2d0)),
                                               Material::Create("hair_Midnight", Color::FromHex(0x1d2340)),
                                               Material::Create("hair_Rose", Color::FromHex(0xff7eb6))};
    return hair;
}

// In the order of the material lists: the 0.95 at index 6 goes with skin_Bronze, bikini_Sky and
// hair_Midnight.
const std::vector<float>& CharacterFactory::ModelHeights() {
    static const std::vector<float> heights{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.04f, 0.95f, 1.06f};
    return heights;
}

// Drops the shared entries by name. Models already built keep what they hold through shared
// pointers, and the next model makes its materials and meshes afresh.
void CharacterFactory::ClearCache() {
    Cache().clear();
}

// Creates a transform per bone at its rest offset and returns them indexed by bone number, the
// numbering that wardrobe parts refer to.
Bones CharacterFactory::BuildRig(GameObject& root) {
    Bones bones(Rig::BoneCount);
    for (int b = 0; b < Rig::BoneCount; ++b) {
        const Rig::BoneRest& rest = Rig::Rest[static_cast<size_t>(b)];
        // A negative parent means the bone hangs from the model's root. The rest table must list a
        // parent before its children, since the loop reads bones already stored; a child that came
        // first would find an empty reference.
        Transform& parent =
            rest.parent < 0 ? root.transform() : *bones[static_cast<size_t>(rest.parent)].Get();
        GameObject* bone = GameObject::Create(std::string(Rig::BoneNames[static_cast<size_t>(b)]), &parent);
        bone->transform().localPosition = rest.localOffset;
        bones[static_cast<size_t>(b)] = &bone->transform();
    }
    return bones;
}

// Adds a single item to a model that already has its rig. It uses a fresh PoseMemo, so the pose is
// read as it stands at this call, and the model should still be in its rest pose if the item's
// mesh has not been built yet. The new object is left active.
GameObject* CharacterFactory::AddVariation(GameObject& root, const WardrobeItem& item, const Bones& bones,
                                           const MaterialPtr& skin) {
    PoseMemo pose(bones);
    GameObject& object = Child(item.name, root);
    AddSkinned(object, item, pose, bones, skin);
    return &object;
}

Template CharacterFactory::CharacterTemplate(const Models::OutfitTemplate& outfit, bool ai) {
    // The outfit is copied into the callback, so the template can outlive the argument. The shared
    // wardrobe is fetched when a model is built, not when the template is made.
    return Template{ai ? "AiCharacter" : "MyCharacter",
                    [outfit, ai](GameObject& root) { Build(root, outfit, ai, Wardrobe::Shared()); }};
}

void CharacterFactory::Build(GameObject& root, const Models::OutfitTemplate& outfit, bool ai,
                             const Wardrobe& wardrobe) {
    // Comes first, as the skinned renderers, the halo and the foot and head references below all
    // need the bones.
    const Bones bones = BuildRig(root);
    const MaterialPtr& skin = SkinMaterials()[0];
    const MaterialPtr& bikini = BikiniMaterials()[0];

    // One memo serves the whole model, so the matrix of a bone is computed once for dozens of
    // variations. Nothing may move the root or the bones while it is in use.
    PoseMemo pose(bones);
    // The object's name and the item's name are separate: the object is called bikiniTop, while
    // the cache knows the item as BikiniTop.
    auto addShared = [&](const WardrobeItem& item, const std::string& objectName) -> GameObject& {
        GameObject& object = Child(objectName, root);
        AddSkinned(object, item, pose, bones, skin);
        return object;
    };
    // Static, so the part tables are put together once per process and not for each model.
    static const WardrobeItem body = BodyItem(), top = Underwear(true), bottom = Underwear(false),
                              hair = DefaultHair(false), aiHair = DefaultHair(true),
                              tattooItem = TattooItem();
    auto& bodyRenderer = *addShared(body, "Body").GetComponent<SkinnedMeshRenderer>();
    GameObject& bikiniTop = addShared(top, "bikiniTop");
    GameObject& bikiniBot = addShared(bottom, "bikiniBot");
    // Replaces the white material of the shared item on this model's renderers.
    for (GameObject* underwear : {&bikiniTop, &bikiniBot})
        underwear->GetComponent<SkinnedMeshRenderer>()->SetMaterial(bikini);
    GameObject& defaultHair = addShared(ai ? aiHair : hair, "DefaultHair");
    GameObject& tattoo = addShared(tattooItem, "Tattoo");
    tattoo.SetActive(false);

    // Every variation of the template, once per name even when several layouts offer it.
    auto* outfitComponent = root.AddComponent<Models::Outfit>();
    std::unordered_map<std::string, Ref<GameObject>> meshes;
    // Returns this model's single object for a mesh name, making it on first request. If two
    // levels list the same mesh, both refer to one object, so switching it through one of them
    // shows in the other as well.
    auto meshFor = [&](const std::string& name) -> Ref<GameObject> {
        if (auto it = meshes.find(name); it != meshes.end()) return it->second;
        GameObject* object = nullptr;
        if (const WardrobeItem* item = wardrobe.Find(name)) {
            object = &Child(item->name, root);  // as AddVariation makes it, on this model's pose
            AddSkinned(*object, *item, pose, bones, skin);
        } else {
            Log::Error("Character '{}': outfit '{}' wears the mesh '{}', which the wardrobe catalogue lacks",
                       root.name, outfit.name, name);
            // An empty object takes the place of an unknown mesh, so the variation keeps its
            // position in the list. It is remembered like a real one, so the error is logged once
            // per name and model.
            object = &Child(name, root);
        }
        // Clothes start hidden; the model first appears in its underwear and default hair.
        object->SetActive(false);
        return meshes[name] = object;
    };
    // Copies the template's tree of concepts, levels, clothing and variations in the same order,
    // so an index into the template also fits the component. Mesh names become object references
    // on the way.
    for (const Models::OutfitTemplate::Concept& conceptData : outfit.concepts) {
        Models::Outfit::Concept& c = outfitComponent->concepts.emplace_back();
        c.conceptType = conceptData.conceptType;
        for (const Models::OutfitTemplate::Level& level : conceptData.levels) {
            Models::Outfit::Level& l = c.levels.emplace_back();
            for (const Models::OutfitTemplate::Clothing& clothing : level.clothes) {
                Models::Outfit::Clothing& piece = l.clothes.emplace_back();
                piece.clothingType = clothing.clothingType;
                for (const Models::OutfitTemplate::Variation& variation : clothing.variations)
                    piece.variations.push_back({meshFor(variation.mesh)});
            }
        }
    }
    outfitComponent->headTransform = bones[Rig::Head];
    // Made with Child and not Effect: the object stays active but silent, because a system that
    // does not loop has playOnAwake off.
    GameObject& sparkle = Child("SparkleBurst", root, {0.0f, 1.25f, 0.0f});
    ParticleSystem& burst = AddParticles(sparkle, Color::FromHex(0xffe27a), false, 0.2f, 2.6f, 0.8f);
    // No steady stream: the particles come from the burst on the next line alone.
    burst.emission.rateOverTime = 0.0f;
    burst.emission.bursts = {{0.0f, 26, 1, 0.1f}};
    burst.shape.radius = 0.45f;
    outfitComponent->sparkleParticle = &sparkle;
    GameObject& puff = Child("WrongChoicePuff", root, {0.0f, 1.5f, 0.0f});
    ParticleSystem& smoke = AddParticles(puff, Color::FromHex(0x5a5066), false, 0.55f, 1.1f, 1.1f);
    smoke.emission.rateOverTime = 0.0f;
    smoke.emission.bursts = {{0.0f, 22, 1, 0.1f}};
    smoke.shape.radius = 0.5f;
    smoke.main.gravityModifier = -0.15f;  // the puff drifts up and away
    outfitComponent->wrongChoiceParticle = &puff;

    // Personality: label, body models, silhouette and the effects the shop sells.
    auto* personality = root.AddComponent<Models::Personality>();
    // High over the head, so neither her head nor the lamp posts come between it and the camera.
    GameObject& label = Child("NameText", root, {0.0f, 2.5f, 0.0f});
    auto* text = label.AddComponent<TextMesh>();
    text->characterSize = 0.26f;
    text->bold = true;
    text->faceCamera = true;
    text->color = Color::White();
    text->fromData = true;  // the player's or the opponent's name
    // White on the white runway reads only with a dark rim.
    text->outlineColor = Color::FromHex(0x2b1b45);
    text->outlineWidth = 0.018f;
    text->sortingOrder = 10;
    personality->nameText = text;
    // One unlit material shared by all models, so the silhouette shows as a flat colour regardless
    // of light.
    static const MaterialPtr silhouette =
        Material::Create("silhouette", Color::FromHex(0x1c1030), MaterialShader::Unlit);
    personality->silhouetteMaterial = silhouette;
    personality->rootModelMeshRenderer = &bodyRenderer;
    // Looked up once while the model is built, so a pool created later is not picked up here.
    personality->usernamePool = FindObjectOfType<Utility::UsernamePool>(true);
    personality->bikiniTop = &bikiniTop;
    personality->bikiniBot = &bikiniBot;
    personality->tattoo = &tattoo;

    GameObject& aura = Effect("SparkleAura", root, {0.0f, 1.2f, 0.0f});
    // Widens the default radius of 0.3, so the sparkles surround the body instead of starting
    // inside it.
    AddParticles(aura, Color::FromHex(0xfff3a0), true, 0.12f, 0.4f, 1.2f).shape.radius = 0.6f;
    personality->sparkleParticle = &aura;
    // One burst effect per foot, with the left at negative x as in the body's parts. World space
    // keeps the stars where the step landed while the foot moves on.
    for (bool left : {true, false}) {
        GameObject& star =
            Effect(left ? "LeftStarWalk" : "RightStarWalk", root, {left ? -0.1f : 0.1f, 0.05f, 0.0f});
        ParticleSystem& steps = AddParticles(star, Color::FromHex(0xffd23f), false, 0.16f, 0.6f, 0.7f);
        steps.emission.rateOverTime = 0.0f;
        steps.emission.bursts = {{0.0f, 6, 1, 0.1f}};
        steps.main.simulationSpace = ParticleSystemSimulationSpace::World;
        steps.shape.radius = 0.08f;
        (left ? personality->leftStarWalkParticle : personality->rightStarWalkParticle) = &star;
    }
    // Placed behind the back, as the model faces +z, and left in world space so the hearts mark
    // the path walked.
    GameObject& hearts = Effect("HeartTrail", root, {0.0f, 1.0f, -0.25f});
    ParticleSystem& trail = AddParticles(hearts, Color::FromHex(0xff5fa2), true, 0.18f, 0.3f, 1.4f);
    trail.main.simulationSpace = ParticleSystemSimulationSpace::World;
    trail.emission.rateOverTime = 9.0f;
    personality->heartTrailParticle = &hearts;
    personality->leftFootTransform = bones[Rig::FootL];
    personality->rightFootTransform = bones[Rig::FootR];
    personality->skins = SkinMaterials();
    personality->bikiniMaterials = BikiniMaterials();
    personality->skin = skin;
    personality->bikiniMaterial = bikini;
    personality->modelHeights = ModelHeights();
    // The opponent keeps its blonde hair whatever body it draws.
    if (!ai) {
        // For the opponent both hair fields keep their defaults, so nothing here links its hair to
        // a choice of body.
        personality->defaultHairRenderer = defaultHair.GetComponent<SkinnedMeshRenderer>();
        personality->hairMaterials = HairMaterials();
    }
    // Needs the Personality component made above, since it stores its objects there.
    AddExtraEffects(root, *personality, bones);

    // A revenge round's words, in a bubble over the head.
    SpeechKit::AddSpeeches(root, ai);

    // Animation: the shared state machine, the states played by name, the model's moves.
    root.AddComponent<Animator>()->runtimeAnimatorController = Models::CharacterAnimatorController::Shared();
    root.AddComponent<Models::PlayAnimator>()->animationNames = PlayedStates();
    root.AddComponent<Models::CharacterAnimController>();

    // Contacts: only the player's model meets the runway's trigger zones.
    auto* listener = root.AddComponent<Models::CollisionListener>();
    // Both kinds of model get the listener, but the collider below goes to the player alone.
    listener->playerController = FindObjectOfType<Managers::PlayerController>();
    if (!ai) {
        auto* capsule = root.AddComponent<CapsuleCollider>();
        // A trigger reports overlaps without pushing anything away.
        capsule->isTrigger = true;
        // With a height of 2 and its centre at 1, the capsule spans y = 0 to 2, so the root's
        // origin has to lie at the feet.
        capsule->center = {0.0f, 1.0f, 0.0f};
        capsule->radius = 0.3f;
        capsule->height = 2.0f;
    }
}

}  // namespace Core::Content
