#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Engine {

class Component;
class Scene;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    // New object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // Any change of an active flag or of a parent: every cached activeInHierarchy is stale from here on.
    static void InvalidateHierarchy();
    // Changes with every change of an active flag, a parent or the components of any object: what is worked
    // out from the shape of the tree holds while it stays the same.
    static uint64_t StructureVersion();

    Scene* scene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        return static_cast<T*>(LookupOf<T>().found);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls f for each component of type T in order, without building a list; f must not add or remove
    // components of this object.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        const Lookup found = LookupOf<T>();
        if (!found.found) return;  // the usual answers, known without casting
        if (!found.several) {
            f(static_cast<T*>(found.found));
            return;
        }
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) f(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_.get(); t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool IsDestroyRequested() const { return destroyRequested_; }
    // Whether this object (or one above it) is to be destroyed at the end of this frame (Destroy without a
    // delay): it is gone by the time the frame shows, so it draws nothing in it.
    bool IsDestroyPending() const { return destroyPending_ || destroyRequested_; }
    bool IsDestroyPendingInHierarchy() const;

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshTree();
    int RootIndex() const;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool destroyPending_ = false;  // Destroy asked for this frame; destroyRequested_ once it is under way
    // activeInHierarchy as of hierarchy version activeVersion_; read every frame by many loops.
    mutable bool activeCached_ = true;
    mutable uint64_t activeVersion_ = 0;
    // GetComponent answers by the asked type's type_info, and whether more than one component has that
    // type; cleared whenever components come or go.
    struct Lookup {
        const void* type;
        void* found;
        bool several;
    };
    mutable std::vector<Lookup> lookups_;
    template <typename T>
    Lookup LookupOf() const {
        // Interface code asks the same few questions of the same objects every frame; remember the
        // answers (misses too) until the component list changes.
        const void* key = &typeid(T);
        for (const Lookup& lookup : lookups_)
            if (lookup.type == key) return lookup;
        Lookup lookup{key, nullptr, false};
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (lookup.found) {
                        lookup.several = true;
                        break;
                    }
                    lookup.found = t;
                }
        lookups_.push_back(lookup);
        return lookup;
    }
    void ForgetLookups();
    size_t worldIndex_ = 0;
};

// Deferred to the end of the frame; children go with their parent.
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(GameObject* object, float delaySeconds);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Engine
