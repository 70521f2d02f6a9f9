/*
 * Snapshots the local poses from a transform up to its root and later compares the live chain with
 * that snapshot, stopping at the first difference.
 */
#include "platform/core/TransformChain.h"

#include <cstring>

#include "platform/core/Transform.h"

namespace Engine {

namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // -0 and +0 differ here, as they can in the matrices
}

}  // namespace

bool TransformChain::Same(const Transform& from) const {
    if (!taken_) return false;
    size_t i = 0;
    for (const Transform* t = &from; t; t = t->parent(), ++i) {
        // The live chain is longer than the stored one, as after gaining a parent.
        if (i == links_.size()) return false;
        const Link& link = links_[i];
        if (!SameBits(link.position, t->localPosition) || !SameBits(link.rotation, t->localRotation) ||
            !SameBits(link.scale, t->localScale))
            return false;
    }
    // Running out of parents early means the chain got shorter, which is also a change.
    return i == links_.size();
}

void TransformChain::Take(const Transform& from) {
    links_.clear();
    for (const Transform* t = &from; t; t = t->parent())
        links_.push_back({t->localPosition, t->localRotation, t->localScale});
    taken_ = true;
}

}  // namespace Engine
