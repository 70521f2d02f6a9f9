/*
 * Computes world poses by recursing up the parent chain at each call, with nothing cached, so a
 * write to a local field shows at once in all descendants. The world setters solve for the local
 * value that yields the requested pose under the current parent. Hierarchy edits keep parent_ and
 * the parent's children_ in step and then invalidate what GameObject remembers of the tree.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace Engine {

Transform::Transform(GameObject& owner) : gameObject_(&owner) {
    name = owner.name;
}

Transform::~Transform() = default;

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // Removes the parent's turn from the left: under a parent yawed 90 degrees, a world yaw of 120
    // is stored as 30. Normalizing keeps rounding errors from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Multiplies per axis and ignores rotation, so skew from a rotated child under a non-uniform
// parent is not represented.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs nonzero scales along the whole chain, or the matrix has no inverse.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target at this very position gives no direction, so the rotation is left as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 right = glm::cross(worldUp, dir);
    // Looking along worldUp makes the cross product vanish; a fixed right axis stands in for it.
    if (glm::length(right) < 1e-6f) right = Vec3Right;
    right = glm::normalize(right);
    glm::vec3 up = glm::cross(dir, right);
    glm::mat3 basis(right, up, dir);  // columns map local X, Y, Z onto the world
    SetRotation(glm::normalize(glm::quat_cast(basis)));
}

// Local values stay untouched, so the world pose changes unless the caller restores it, as
// SetParent does.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    GameObject::InvalidateHierarchy();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // World values and the active state depend on the old parent, so they are captured before the
    // links change.
    bool wasActive = gameObject_->activeInHierarchy();
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    GameObject::InvalidateHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent
        // is 0 can't be divided and takes the world value.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    gameObject_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject_->RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts the siblings left after removal: in A, B, C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    GameObject::InvalidateHierarchy();  // what walks the tree in order remembers the order
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// An empty path returns this transform, and empty parts are skipped, so "A//B" equals "A/B". The
// first child with a matching name is taken, without going back to try a later namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace Engine
