#include "platform/core/ParentSpace.h"

#include <cstring>

#include "platform/core/Transform.h"

namespace Engine {

namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // -0 and +0 differ here, as they can in the matrices
}

}  // namespace

void ParentSpace::Refresh(const Transform& parent) {
    size_t i = 0;
    bool same = known_;
    for (const Transform* t = &parent; t && same; t = t->parent(), ++i)
        same = i < chain_.size() && SameBits(chain_[i].position, t->localPosition) &&
               SameBits(chain_[i].rotation, t->localRotation) && SameBits(chain_[i].scale, t->localScale);
    if (same && i == chain_.size()) return;
    chain_.clear();
    for (const Transform* t = &parent; t; t = t->parent())
        chain_.push_back({t->localPosition, t->localRotation, t->localScale});
    toWorld_ = parent.localToWorldMatrix();
    toLocal_ = glm::inverse(toWorld_);
    toLocalRotation_ = glm::inverse(parent.rotation());
    known_ = true;
}

void ParentSpace::SetPosition(Transform& child, const glm::vec3& world) {
    const Transform* parent = child.parent();
    if (!parent) {
        child.localPosition = world;
        return;
    }
    Refresh(*parent);
    child.localPosition = glm::vec3(toLocal_ * glm::vec4(world, 1.0f));
}

void ParentSpace::SetRotation(Transform& child, const glm::quat& world) {
    const Transform* parent = child.parent();
    if (!parent) {
        child.localRotation = world;
        return;
    }
    Refresh(*parent);
    child.localRotation = glm::normalize(toLocalRotation_ * world);
}

glm::vec3 ParentSpace::Position(const Transform& child) {
    const Transform* parent = child.parent();
    if (!parent) return child.localPosition;
    Refresh(*parent);
    return glm::vec3(toWorld_ * glm::vec4(child.localPosition, 1.0f));
}

}  // namespace Engine
