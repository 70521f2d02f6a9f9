/*
 * Gives each Object a registry slot at construction and frees it at destruction, while
 * Object::Lookup reads the same table through two static members. Freed slots are reused last in,
 * first out.
 */
#include "platform/core/Object.h"

#include <vector>

namespace Engine {

struct ObjectRegistry {
    std::vector<Object::Slot> slots = std::vector<Object::Slot>(1);  // slot 0 is the null handle
    std::vector<uint32_t> free;
    size_t live = 0;

    ObjectRegistry() { Publish(); }
    ~ObjectRegistry() {
        // Once the table is gone, a count of 0 makes every later Lookup return null.
        Object::slots_ = nullptr;
        Object::slotCount_ = 0;
    }
    void Publish() const {
        Object::slots_ = slots.data();
        Object::slotCount_ = slots.size();
    }
};

namespace {

ObjectRegistry& Reg() {
    static ObjectRegistry registry;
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
        // push_back may move the table, so Lookup's pointer and count must be renewed.
        r.Publish();
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
    ++r.live;
}

Object::~Object() {
    auto& r = Reg();
    r.slots[slot_].object = nullptr;
    // A handle taken at generation 1 no longer matches 2, even after the slot is reused.
    ++r.slots[slot_].generation;
    r.free.push_back(slot_);
    --r.live;
}

size_t Object::LiveCount() { return Reg().live; }

}  // namespace Engine
