#include "platform/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<uint32_t> free;
    size_t live = 0;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    auto& r = Reg();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
    ++r.live;
}

Object::~Object() {
    auto& r = Reg();
    r.slots[slot_].object = nullptr;
    ++r.slots[slot_].generation;
    r.free.push_back(slot_);
    --r.live;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
    auto& r = Reg();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

}  // namespace Engine
