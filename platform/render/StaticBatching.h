#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

namespace Engine {

class GameObject;

// On a batch's object: what it was made of, for checks that reason about props one by one (is one in the
// camera's way?) where the batch's own box would cover the space between them too.
class StaticBatch : public Component {
public:
    struct Piece {
        std::string path;  // from the batch's root, as Transform::Find takes it
        Bounds bounds;     // in the batch's own space
    };
    std::vector<Piece> pieces;

    // Each piece's box where it is now, in world space, in the order of `pieces`.
    std::vector<Bounds> WorldPieceBounds() const;
};

// Folds the still props of a tree into one mesh per tree, with a submesh per material, the way a scene's
// static geometry is batched when it is built: the same pixels for a handful of draws instead of one per
// prop.
class StaticBatching {
public:
    // Every enabled MeshRenderer in root's tree (root's own included) on an active object, drawing a plain
    // mesh with opaque materials, goes into one mesh on a new child "Combined" of root (with a StaticBatch
    // listing them), in root's space;
    // the originals lose their renderer and filter, the objects, colliders and children stay. The walk stops
    // at objects that carry anything but renderers, filters and colliders (a behaviour may move them) and at
    // those in `apart` (the caller moves or switches them on their own). Returns how many renderers were
    // folded; with fewer than two there is nothing to gain and nothing is changed.
    static int Combine(GameObject& root, const std::vector<const GameObject*>& apart = {});
};

}  // namespace Engine
