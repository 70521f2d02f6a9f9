#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

// Base of everything a Ref can point at: game objects, transforms, components.
// Each live object owns one slot of the registry; the slot's generation changes when it dies,
// so stale handles read as null without touching freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t InstanceId() const { return slot_; }
    uint32_t Generation() const { return generation_; }

    std::string name;

    // Registry lookup used by Ref; null when the slot no longer holds that generation. Inline: every Ref
    // read goes through here, many times a frame.
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        if (slot >= slotCount_) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    friend struct ObjectRegistry;
    // The registry's table as Lookup reads it; the registry (Object.cpp) owns it and republishes it
    // whenever it grows.
    static inline const Slot* slots_ = nullptr;
    static inline size_t slotCount_ = 0;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Weak handle: index + generation. Reads as null once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, like assigning an engine reference
        if (object) {
            const Object* o = object;
            slot_ = o->InstanceId();
            generation_ = o->Generation();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (slot_ == 0) return nullptr;
        Object* o = Object::Lookup(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Downcast; null when the object is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Two handles are equal when they name the same live object (or are both null).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    uint32_t Slot() const { return slot_; }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
