#pragma once

#include "platform/core/Component.h"

namespace Engine {

// Marks a body: the colliders on its object and below it act as one, and their contacts are also told to
// this object. There is no dynamics; the flags are kept so game code can set them as usual.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
};

}  // namespace Engine
