#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace Engine {

namespace {
// Bumped on every SetActive, reparent, sibling move and destroy; a cached activeInHierarchy is valid only
// while equal.
uint64_t g_hierarchyVersion = 1;
// Bumped whenever a component comes or goes.
uint64_t g_componentsVersion = 0;
}  // namespace

void GameObject::InvalidateHierarchy() {
    ++g_hierarchyVersion;
}

uint64_t GameObject::StructureVersion() {
    return g_hierarchyVersion + g_componentsVersion;
}

void GameObject::ForgetLookups() {
    lookups_.clear();
    ++g_componentsVersion;
}

GameObject::GameObject(std::string n) {
    name = std::move(n);
    transform_ = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the transform.
    components_.clear();
    transform_.reset();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
    if (activeVersion_ == g_hierarchyVersion) return activeCached_;
    const Transform* parent = transform_->parent();
    // The parent's own cache makes a fresh walk stop at the first ancestor already known this version.
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    activeCached_ = active;
    activeVersion_ = g_hierarchyVersion;
    return active;
}

bool GameObject::IsDestroyPendingInHierarchy() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (t->gameObject().IsDestroyPending()) return true;
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    InvalidateHierarchy();
    RefreshTree();
}

void GameObject::RefreshTree() {
    const bool active = activeInHierarchy();
    // Index loops: a handler may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!active) World::Current().routines().StopAll(*c);
        c->Refresh();
    }
    auto& kids = transform_->children_;
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject& child = kids[i]->gameObject();
        if (child.activeSelf_) child.RefreshTree();
    }
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    if (Transform* p = transform_->parent(); p && p->gameObject().scene_ != scene_)
        World::Current().MoveToScene(this, p->gameObject().scene_);
    if (wasActiveInHierarchy != activeInHierarchy()) RefreshTree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->name = name;
    components_.push_back(std::move(component));
    ForgetLookups();
    World::Current().Register(c);
    c->Refresh();
}

int GameObject::RootIndex() const {
    auto roots = World::Current().RootObjects(scene_);
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == this) return static_cast<int>(i);
    return 0;
}

void Destroy(GameObject* object) {
    if (object) World::Current().RequestDestroy(object);
}
void Destroy(Component* component) {
    if (component) World::Current().RequestDestroy(component);
}
void Destroy(GameObject* object, float delaySeconds) {
    if (object) World::Current().RequestDestroy(object, delaySeconds);
}
void DestroyImmediate(GameObject* object) {
    if (object) World::Current().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    if (component) World::Current().DestroyNow(component);
}

}  // namespace Engine
