#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace Engine {

// The trigger step of the frame: finds which live colliders overlap (sweep on x over the world boxes, then
// the exact volumes) and tells both sides when a contact opens or ends. The rule is on Collider.
class PhysicsSystem : public EngineSystem {
public:
    void Physics() override;

    size_t ContactCount() const { return contacts_.size(); }
    bool IsTouching(const Collider& a, const Collider& b) const;

    // Called as a collider stops being live: its contacts end now, while both sides still exist.
    void EndContactsOf(Collider& collider);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Contact {
        Ref<Collider> a, b;
        bool enteredA = false, enteredB = false;  // which sides were told it opened
        uint64_t step = 0;                        // last step the volumes were seen overlapping
    };
    static uint64_t IdOf(const Collider& c);
    static PairKey KeyOf(const Collider& x, const Collider& y);
    void Notify(Collider& self, Collider& other, bool enter, const PairKey* openKey);
    void SendExit(const Contact& contact);

    std::map<PairKey, Contact> contacts_;
    uint64_t step_ = 0;
};

// Adds the trigger step to the world; safe to call twice.
PhysicsSystem& InstallPhysics(World& world);

}  // namespace Engine
