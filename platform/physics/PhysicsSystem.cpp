/*
 * Finds overlapping trigger pairs once per step and turns the changes into enter and exit
 * callbacks. Physics gathers the live colliders, sweeps them along X, stamps touching pairs in
 * contacts_ with the step number and removes those left with an old stamp. Callbacks go out only
 * after that, because a handler may disable a collider and so reach EndContactsOf, which erases
 * from the same table.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/MouseEvents.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"

namespace Engine {

namespace {

// Shape and box are worked out once per step, so the pair tests need not go back to the
// transforms.
struct Candidate {
    Collider* collider;
    GameObject* body;  // found when first needed: most candidates never meet another box
    ColliderShape shape;
    Bounds box;
    float minX, maxX;
    bool bodyKnown = false;
};

// Live: enabled on an active object, and neither it nor its object on the way out.
bool IsLive(const Component& c) {
    return c.isActiveAndEnabled() && !c.IsDestroyRequested() && c.gameObject().activeInHierarchy() &&
           !c.gameObject().IsDestroyRequested();
}

GameObject* BodyOf(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? &rb->gameObject() : &c.gameObject();
}

GameObject* BodyOf(Candidate& c) {
    if (!c.bodyKnown) c.body = BodyOf(*c.collider), c.bodyKnown = true;
    return c.body;
}

}  // namespace

// Instance id in the upper half, generation in the lower: id 5 with generation 2 gives
// 21474836482. The same id with another generation is thus another collider.
uint64_t PhysicsSystem::IdOf(const Collider& c) {
    return (static_cast<uint64_t>(c.InstanceId()) << 32) | c.Generation();
}

// The smaller id goes first, so both orders of a pair find the same contact.
PhysicsSystem::PairKey PhysicsSystem::KeyOf(const Collider& x, const Collider& y) {
    const uint64_t ix = IdOf(x), iy = IdOf(y);
    return ix < iy ? PairKey{ix, iy} : PairKey{iy, ix};
}

bool PhysicsSystem::IsTouching(const Collider& a, const Collider& b) const {
    return contacts_.count(KeyOf(a, b)) > 0;
}

// Calls the components on self's object and on its body's object, once each when the two are the
// same. Targets are gathered first, since a handler may change the component lists. An enter
// passes openKey so that it stops once the contact is gone; an exit passes null, its contact being
// erased already.
void PhysicsSystem::Notify(Collider& self, Collider& other, bool enter, const PairKey* openKey) {
    Ref<Collider> selfRef(self), otherRef(other);
    GameObject* own = &self.gameObject();
    GameObject* body = BodyOf(self);
    std::vector<Ref<Component>> targets;
    for (GameObject* g : {own, body == own ? nullptr : body})
        if (g)
            for (auto& c : g->components()) targets.emplace_back(c.get());
    // Handlers may destroy or disable either side; check before every call.
    for (auto& ref : targets) {
        if (!otherRef || !selfRef) return;
        if (openKey && !contacts_.count(*openKey)) return;
        Component* c = ref.Get();
        if (!c || !IsLive(*c)) continue;
        if (enter)
            c->OnTriggerEnter(*otherRef);
        else
            c->OnTriggerExit(*otherRef);
    }
}

// Only a side whose enter was begun hears an exit, so a contact that ends before its second side
// was told stays silent there.
void PhysicsSystem::SendExit(const Contact& contact) {
    if (contact.enteredA && contact.a && contact.b) Notify(*contact.a, *contact.b, false, nullptr);
    if (contact.enteredB && contact.a && contact.b) Notify(*contact.b, *contact.a, false, nullptr);
}

// Contacts are copied out and erased before any exit is sent, because a handler may change
// contacts_ and upset the loop.
void PhysicsSystem::EndContactsOf(Collider& collider) {
    const uint64_t id = IdOf(collider);
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first == id || it->first.second == id) {
            ended.push_back(it->second);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Contact& c : ended) SendExit(c);
}

void PhysicsSystem::Physics() {
    ++step_;
    // The lists of one step, kept from step to step: the step runs every frame and no handler runs another.
    static std::vector<Candidate> live;
    static std::vector<PairKey> opened;
    static std::vector<Contact> ended;
    live.clear();
    opened.clear();
    ended.clear();
    for (Collider* c : Collider::All()) {
        if (!IsLive(*c)) continue;
        ColliderShape shape = c->WorldShape();
        const Bounds box = shape.bounds();
        live.push_back({c, nullptr, shape, box, box.min().x, box.max().x});
    }
    // Ties broken by id so the order of callbacks repeats from run to run.
    std::sort(live.begin(), live.end(), [](const Candidate& l, const Candidate& r) {
        if (l.minX != r.minX) return l.minX < r.minX;
        return l.collider->InstanceId() < r.collider->InstanceId();
    });

    for (size_t i = 0; i < live.size(); ++i) {
        Candidate& x = live[i];
        // Sorted by minX, so the first box starting beyond x.maxX ends the search. If x spans 0 to
        // 2 and later boxes start at 1, 2 and 3, the first two are tested.
        for (size_t j = i + 1; j < live.size() && live[j].minX <= x.maxX; ++j) {
            Candidate& y = live[j];
            if (!x.collider->isTrigger && !y.collider->isTrigger) continue;
            // The costlier steps come last: the body lookup only for boxes that meet, the exact
            // shapes only for different bodies.
            if (!x.box.Intersects(y.box) || BodyOf(x) == BodyOf(y)) continue;
            if (!ShapesOverlap(x.shape, y.shape)) continue;
            const PairKey key = KeyOf(*x.collider, *y.collider);
            // An existing contact is left as it is, keeping its entered flags; only a new one is
            // listed for enter callbacks.
            auto [it, inserted] = contacts_.try_emplace(key);
            if (inserted) {
                const bool xFirst = IdOf(*x.collider) == key.first;
                it->second.a = xFirst ? x.collider : y.collider;
                it->second.b = xFirst ? y.collider : x.collider;
                opened.push_back(key);
            }
            it->second.step = step_;
        }
    }

    for (auto it = contacts_.begin(); it != contacts_.end();) {
        // The old stamp means the pair was not found touching in this step, be it apart or no
        // longer live.
        if (it->second.step != step_) {
            ended.push_back(it->second);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    // Exits first: stepping from one zone into the next reads as leaving, then entering.
    for (const Contact& c : ended) SendExit(c);
    for (const PairKey& key : opened) {
        // Looked up again for each key and between the two calls, since a handler may have erased
        // the contact and left the iterator invalid.
        auto it = contacts_.find(key);
        if (it == contacts_.end() || !it->second.a || !it->second.b) continue;
        // Set before the call, so that if a handler ends the contact midway, this side still gets
        // its exit.
        it->second.enteredA = true;
        Notify(*it->second.a, *it->second.b, true, &key);
        it = contacts_.find(key);
        if (it == contacts_.end() || !it->second.a || !it->second.b) continue;
        it->second.enteredB = true;
        Notify(*it->second.b, *it->second.a, true, &key);
    }
    ended.clear();  // no handles kept past the step
}

PhysicsSystem& InstallPhysics(World& world) {
    if (auto* existing = world.GetSystem<PhysicsSystem>()) return *existing;
    // Taps on scene objects ride on the same colliders.
    InstallMouseEvents(world);
    auto system = std::make_unique<PhysicsSystem>();
    PhysicsSystem& ref = *system;
    world.AddSystem(std::move(system));
    return ref;
}

}  // namespace Engine
