#include "platform/physics/Collider.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

Collider::Collider() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Collider::~Collider() {
    auto& all = Registry();
    all[registryIndex_] = all.back();
    all[registryIndex_]->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<Collider*>& Collider::All() { return Registry(); }

namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

const ColliderFrame& Collider::WorldFrame() const {
    // Parents only change with the structure version; the placements are compared bit for bit, so a
    // frame is reused only where working it out again would give the very same numbers.
    bool same = framedVersion_ != 0 && framedVersion_ == GameObject::StructureVersion();
    for (size_t i = 0; same && i < placements_.size(); ++i) {
        const Placement& p = placements_[i];
        same = SameBits(p.transform->localPosition, p.position) && SameBits(p.transform->localRotation, p.rotation) &&
               SameBits(p.transform->localScale, p.scale);
    }
    if (same) return frame_;
    placements_.clear();
    for (const Transform* t = &transform(); t; t = t->parent())
        placements_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    framedVersion_ = GameObject::StructureVersion();
    frame_ = ColliderFrameOf(transform());
    return frame_;
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    // A scene that forgot the physics step would otherwise sit silently with no triggers at all.
    static bool warned = false;
    if (!warned && World::HasCurrent() && !World::Current().GetSystem<PhysicsSystem>()) {
        warned = true;
        Log::Warning(
            "Collider on '{}': no physics system in this world (InstallPhysics), so no triggers fire",
            gameObject().name);
    }
}

void Collider::OnDisable() {
    if (!World::HasCurrent()) return;
    if (auto* physics = World::Current().GetSystem<PhysicsSystem>()) physics->EndContactsOf(*this);
}

ColliderFrame ColliderFrameOf(const Transform& transform) {
    ColliderFrame f;
    f.matrix = transform.localToWorldMatrix();
    glm::vec3 cols[3];
    for (int i = 0; i < 3; ++i) {
        cols[i] = glm::vec3(f.matrix[i]);
        f.scale[i] = glm::length(cols[i]);
    }
    // Gram-Schmidt: a non-uniform scale under a rotated parent skews the frame; the volume stays a box.
    auto unit = [](const glm::vec3& v, const glm::vec3& fallback) {
        const float len = glm::length(v);
        return len > 1e-12f ? v / len : fallback;
    };
    const glm::vec3 x = unit(cols[0], Vec3Right);
    glm::vec3 y = unit(cols[1] - x * glm::dot(x, cols[1]), Vec3Up);
    if (std::abs(glm::dot(x, y)) > 0.5f) y = unit(glm::cross(Vec3Forward, x), Vec3Up);
    f.axes = glm::mat3(x, y, glm::cross(x, y));
    return f;
}

}  // namespace Engine
