/*
 * Runs the game world: owns game objects, scenes, systems, routines and tweens, and Frame drives
 * them in a fixed order once per call. Components are registered in creation order and, while
 * live, sit in serial-sorted lists for Start, Update and LateUpdate. Destroy requests and ordinary
 * scene loads are only queued while user code runs; they are carried out after rendering, and
 * Compact then closes the gaps they left. Removal during a frame therefore leaves empty slots, so
 * indexes and list walks stay usable. The free functions and SceneManager reach the single World
 * through g_current, so one must exist before they are called.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/Tween.h"

namespace Engine {

namespace {
World* g_current = nullptr;
}

World::World(std::unique_ptr<FrameClock> clock)
    : clock_(std::move(clock)), tweens_(std::make_unique<TweenManager>()) {
    assert(!g_current && "only one World at a time");
    g_current = this;
    // Both built-in scenes carry index -1 because neither comes from the registered builders. The
    // active one must exist from the start, since CreateGameObject assigns it to new objects.
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    activeScene_->loaded_ = true;
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistentScene_->loaded_ = true;
}

World::~World() {
    // Tear down while the world is still current: destructors stop their routines through it.
    std::vector<GameObject*> roots;
    // Roots are gathered before the first destroy, because handlers called by DestroyNow may
    // create objects and so reallocate objects_. Children need no entry here; they go with their
    // root.
    for (auto& o : objects_)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(r);
    tweens_->Clear();
    routines_.Clear();
    systems_.clear();
    // Frees whatever the loop above did not reach, such as objects created by destroy handlers.
    // g_current is cleared only afterwards, so destructors run here can still call Current.
    objects_.clear();
    g_current = nullptr;
}

// Precondition: a World is alive. Code that may run without one asks HasCurrent first.
World& World::Current() {
    assert(g_current && "no World exists");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

void World::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

// The world list owns the object and the caller gets a plain pointer, valid until the object is
// destroyed. The new object joins the active scene.
GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->scene_ = activeScene_.get();
    // Must be read before the push: it is the slot the object is about to take. DestroyNow finds
    // the slot through it, and Compact updates it when the object moves.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    ++liveObjects_;
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

// updateIndex_ is a position that changes on compaction, while serial_ stays fixed for the
// component's life. Serials only grow, so sorting by serial gives creation order.
void World::Register(Component* component) {
    component->updateIndex_ = components_.size();
    component->serial_ = nextSerial_++;
    components_.push_back(component);
}

// Keeps entries sorted by serial with one entry per serial. With serials 3, 5 and 9 listed, adding
// 7 inserts it between 5 and 9. A component re-enabled before compaction finds its old entry empty
// and fills it again.
void World::SerialList::emplace(uint64_t serial, Component* c) {
    if (entries_.empty() || entries_.back().first < serial) {  // the usual case: the newest component
        entries_.emplace_back(serial, c);
        return;
    }
    auto at = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, uint64_t s) { return e.first < s; });
    if (at != entries_.end() && at->first == serial) {
        // An entry that already holds a component is left alone, so adding twice is harmless and
        // holes_ stays exact.
        if (!at->second) {
            at->second = c;
            --holes_;
        }
        return;
    }
    entries_.insert(at, Entry{serial, c});
}

// Finds the first entry after the given serial, even when that serial is no longer listed. That
// lets a walk resume after a callback has changed the list; the result may be an empty entry.
World::SerialList::iterator World::SerialList::upper_bound(uint64_t serial) {
    return std::upper_bound(entries_.begin(), entries_.end(), serial,
                            [](uint64_t s, const Entry& e) { return s < e.first; });
}

// An emptied entry counts as absent, so a hit means the component is still listed.
World::SerialList::iterator World::SerialList::find(uint64_t serial) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, uint64_t s) { return e.first < s; });
    return at != entries_.end() && at->first == serial && at->second ? at : entries_.end();
}

// Empties the entry without shifting the others, so iterators into the list stay valid. The entry
// must still hold a component, or holes_ would count it twice.
World::SerialList::iterator World::SerialList::erase(iterator at) {
    at->second = nullptr;
    ++holes_;
    return std::next(at);
}

void World::SerialList::erase(uint64_t serial) {
    if (auto at = find(serial); at != entries_.end()) erase(at);
}

void World::SerialList::Compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.second; });
    holes_ = 0;
}

// The edit count tells a running walk that its iterator may be stale, since an insertion can shift
// or reallocate the entries. A component that has started before is not listed for Start again.
void World::BecameLive(Component* c) {
    ++listEdits_;
    if (!c->started_) starting_.emplace(c->serial_, c);
    if (!c->noUpdate_) updating_.emplace(c->serial_, c);
    if (!c->noLateUpdate_) lateUpdating_.emplace(c->serial_, c);
}

void World::BecameIdle(Component* c) {
    ++listEdits_;
    starting_.erase(c->serial_);
    updating_.erase(c->serial_);
    lateUpdating_.erase(c->serial_);
}

// Relists a component that RunLateUpdates dropped for its noLateUpdate_ flag. The flag is not
// changed here; if it is still set after the next LateUpdate, the component is dropped again.
void World::ResumeLateUpdate(Component* c) {
    ++listEdits_;
    lateUpdating_.emplace(c->serial_, c);
}

void World::QueueAwake(Component* component) {
    if (component->queuedAwake_) return;
    component->queuedAwake_ = true;
    pendingAwake_.push_back(component);
}

World::BuildScope::BuildScope() {
    ++World::Current().awakeSuspended_;
}

// Scopes nest, and only the outermost one flushes. An Instantiate inside a scene builder takes the
// count from 1 to 2 and back to 1, so its components wait until the builder's own scope brings it
// to 0.
World::BuildScope::~BuildScope() {
    World& w = World::Current();
    if (--w.awakeSuspended_ == 0) w.FlushAwake();
}

void World::FlushAwake() {
    // Handlers may queue more work; take the list in batches.
    while (!pendingAwake_.empty()) {
        // Moving the list out keeps this loop valid while handlers append to pendingAwake_; the
        // outer loop picks up what they add.
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& ref : batch)
            if (Component* c = ref.Get()) {
                // Cleared before Refresh so that the component can be queued again from inside it.
                // A component destroyed while waiting reads null and is skipped.
                c->queuedAwake_ = false;
                c->Refresh();
            }
    }
}

// Roots merely waiting in the destroy queue are still included, because destroyRequested_ is set
// only once DestroyNow runs. LoadSceneNow relies on this to tear them down with their scene.
std::vector<GameObject*> World::RootObjects(const Scene* scene) const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->transform().parent() && o->scene_ == scene && !o->destroyRequested_)
            roots.push_back(o.get());
    return roots;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return World::Current().RootObjects(this);
}

// Splits the path at the first slash: "/Canvas/Panel/Title" gives root name "Canvas" and rest
// "Panel/Title". With no slash, or only a trailing one, the rest is empty and the root itself is
// the answer.
GameObject* World::FindGameObject(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Any reparenting or destroy changes the structure version, any new object the count.
    if (const uint64_t version = GameObject::StructureVersion();
        rootsVersion_ != version || rootsCount_ != objects_.size()) {
        roots_.clear();
        for (auto& o : objects_)
            if (o && !o->transform().parent()) roots_.push_back(o.get());
        rootsVersion_ = version;
        rootsCount_ = objects_.size();
    }
    for (GameObject* o : roots_) {
        // Names are compared on every call, as the cache holds only which objects are roots and a
        // rename does not refresh it.
        if (o->destroyRequested_ || o->transform().parent() || o->name != rootName) continue;
        if (rest.empty()) return o;
        // When the rest is not found below this root, the search goes on, since several roots may
        // share a name.
        if (Transform* t = o->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

void World::MoveToScene(GameObject* root, Scene* scene) {
    root->scene_ = scene;
    for (Transform* c : root->transform().children()) MoveToScene(&c->gameObject(), scene);
}

// Moves the whole tree, even when given a child, because LoadSceneNow destroys by root and a tree
// must not be split between scenes.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = &object->transform().root()->gameObject();
    MoveToScene(root, persistentScene_.get());
}

// ---- destruction ----

void World::RequestDestroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyRequested_) return;
    // The delay runs on scaled time and so stands still while timeScale is 0. At time 10 a delay
    // of 2.5 falls due at 12.5. Zero or negative delays go straight to the queue that
    // ProcessDestroys drains at the end of the frame.
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({object, time_.time + delaySeconds});
        return;
    }
    object->destroyPending_ = true;
    pendingDestroyObjects_.push_back(object);
}

void World::RequestDestroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    pendingDestroyComponents_.push_back(component);
}

// May be called twice for one component: DestroyNow on an object disables the whole tree first,
// then TearDownComponent calls this again. Clearing live_ before OnDisable makes the handler run
// once.
void World::DisableForDestroy(Component* c) {
    c->destroying_ = true;  // from here on it can start no routine
    routines_.StopAll(*c);
    if (c->live_) {
        c->live_ = false;
        BecameIdle(c);
        c->OnDisable();
    }
}

void World::TearDownComponent(Component* c) {
    DisableForDestroy(c);
    // A component that never awoke gets no OnDestroy, which keeps the two calls paired.
    if (c->awoken_) c->OnDestroy();
    c->destroyRequested_ = true;
    c->gameObject_->ForgetLookups();
    // The slot is emptied rather than removed, so the other components' updateIndex_ values and
    // the index loops of the application messages stay right until Compact.
    if (c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c) {
        components_[c->updateIndex_] = nullptr;
        componentsHaveHoles_ = true;
    }
}

void World::DestroyNow(Component* component) {
    // destroying_ also stops re-entry, so a handler that destroys its own component does not start
    // a second teardown.
    if (!component || component->destroying_) return;
    TearDownComponent(component);
    GameObject& owner = component->gameObject();
    auto& list = owner.components_;
    // Removing the entry releases the component, so the pointer must not be used after this.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; }),
               list.end());
    owner.ForgetLookups();
}

// Destroys the object and everything below it at once. Parents enter the list before their
// children: if A has children B and C, and B has child D, the order is A, C, B, D, and the reverse
// pass frees D, B, C, A.
void World::DestroyNow(GameObject* object) {
    if (!object) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (std::find(tree.begin(), tree.end(), g) != tree.end()) continue;
        tree.push_back(g);
        // The whole tree is marked before any handler runs, so the update walks and FindGameObject
        // already pass over it.
        g->destroyRequested_ = true;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    // Every OnDisable of the tree before any OnDestroy.
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) DisableForDestroy(g->components_[i].get());
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) TearDownComponent(g->components_[i].get());
    // Only the top needs detaching, since its parent survives; links inside the tree are dropped
    // below.
    object->transform().DetachFromParent();
    // Children are owned by the world list too; free the whole tree, deepest first.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        // The children have already been freed, so this only discards their pointers.
        g->transform_->children_.clear();
        g->transform_->parent_ = nullptr;
        GameObject::InvalidateHierarchy();
        // Leave a hole; the list is compacted at the end of the frame.
        if (g->worldIndex_ < objects_.size() && objects_[g->worldIndex_].get() == g) {
            objects_[g->worldIndex_].reset();
            objectsHaveHoles_ = true;
            --liveObjects_;
        }
    }
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        // The object was destroyed some other way before its time came, so the entry is dropped.
        // After an erase the index stays put, because the next entry has moved into its place.
        if (!delayedDestroys_[i].object) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (delayedDestroys_[i].at <= time_.time + 1e-9) {
            // The tolerance lets a destroy through when rounding leaves the clock a hair short of
            // its time.
            pendingDestroyObjects_.push_back(delayedDestroys_[i].object);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // A destroy handler may request more destroys; drain until quiet.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        // Taken as a batch because handlers may append to the queue. Something queued twice, or
        // freed by an earlier destroy, reads null and is skipped.
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyNow(c);
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* g = ref.Get()) DestroyNow(g);
    }
}

// Must run outside the walks, since it moves entries and renumbers slots. Slots A, empty, C become
// A, C: C gets index 1 and the list shrinks to 2.
void World::Compact() {
    starting_.Compact();
    updating_.Compact();
    lateUpdating_.Compact();
    if (objectsHaveHoles_) {
        size_t w = 0;
        for (size_t r = 0; r < objects_.size(); ++r)
            if (objects_[r]) {
                // Set before the move, which leaves slot r null.
                objects_[r]->worldIndex_ = w;
                if (w != r) objects_[w] = std::move(objects_[r]);
                ++w;
            }
        objects_.resize(w);
        objectsHaveHoles_ = false;
    }
    if (!componentsHaveHoles_) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r)
        if (components_[r]) {
            components_[r]->updateIndex_ = w;
            components_[w++] = components_[r];
        }
    components_.resize(w);
    componentsHaveHoles_ = false;
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& e : builders_)
        if (e.name == name) {
            // Registering a name again swaps the builder but keeps its build index, so stored
            // indexes still mean the same scene.
            e.builder = std::move(builder);
            return;
        }
    builders_.push_back({name, std::move(builder)});
}

int World::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < builders_.size(); ++i)
        if (builders_[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index {} couldn't be loaded because it has not been added to the build",
                   buildIndex);
        return;
    }
    // Only notes the request; ProcessSceneLoads carries it out at the end of the frame. Of several
    // calls in one frame the last wins.
    pendingLoad_ = buildIndex;
}

void World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index {} couldn't be loaded because it has not been added to the build",
                   buildIndex);
        return;
    }
    // Takes only the active scene's roots, which is how objects moved to the persistent scene
    // survive a load.
    for (GameObject* root : RootObjects(activeScene_.get())) DestroyNow(root);
    // Objects whose destroy was pending are gone with the old scene.
    activeScene_->loaded_ = false;
    activeScene_ = std::make_unique<Scene>(builders_[static_cast<size_t>(buildIndex)].name, buildIndex);
    activeScene_->loaded_ = true;
    // Copied because the builder may register scenes while it runs, which could replace or move
    // the stored function.
    auto builder = builders_[static_cast<size_t>(buildIndex)].builder;
    {
        // Holds back Awake until the builder has finished; the flush at the end of this block
        // comes before the scene is reported as loaded.
        BuildScope scope;
        if (builder) builder(*activeScene_);
    }
    Trace::Write({{"event", "scene_loaded"}, {"name", activeScene_->name()}, {"t", Trace::NowMs()}});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (SceneIndex(name) < 0) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build", name);
        // Returned already finished, so a caller polling the operation does not wait for ever.
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void World::RegisterScenePreload(const std::string& name, std::function<void()> step) {
    // Empty steps are dropped here, which lets ProcessSceneLoads call each stored step without a
    // check. Steps run in the order they were registered.
    if (step) preloads_[name].push_back(std::move(step));
}

void World::ProcessSceneLoads() {
    // Taking the request out first means a LoadScene call made while loading is kept for the next
    // frame. If a request is present, async operations wait, as the activation test needs load to
    // be negative.
    int load = std::exchange(pendingLoad_, -1);
    for (size_t i = 0; i < asyncLoads_.size();) {
        auto op = asyncLoads_[i];
        ++op->framesWaited;
        // Loading itself is instant here; hold at 0.9 like a real loader until activation is allowed.
        // Meanwhile the scene's preload steps run, one a frame; those still ahead are left to its build.
        op->progress_ = 0.9f;
        if (!op->allowSceneActivation)
            if (auto steps = preloads_.find(op->sceneName);
                steps != preloads_.end() && op->preloaded < steps->second.size()) {
                // Copied, and the counter advanced, before the call, because a step may register
                // further steps and so reallocate the list.
                const std::function<void()> step = steps->second[op->preloaded++];
                step();
            }
        if (op->allowSceneActivation && op->framesWaited >= 1 && load < 0) {
            load = SceneIndex(op->sceneName);
            // Removed before loading, since the builder or the completed callback may start
            // another async load. The local op keeps the operation alive.
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            LoadSceneNow(load);
            // Reset so that another operation that is ready can load in this same pass; the last
            // one loaded stays active.
            load = -1;
            op->progress_ = 1.0f;
            op->done_ = true;
            if (op->completed) op->completed();
            continue;
        }
        ++i;
    }
    if (load >= 0) LoadSceneNow(load);
}

// ---- the frame ----

// Each loop visits, in creation order, the components that are in its list when it reaches them; those
// made during the Starts or the Updates wait for the next frame. The lists may change under any call, so
// after a call that changed them the walk finds its next entry afresh; after one that did not (nearly
// all), it steps on.
void World::RunStartsAndUpdates() {
    // Components created from here on get this serial or a higher one. If it is 8, one made inside
    // a Start gets 8 and waits for the next frame, while a component started in the first loop
    // also gets its Update in this one.
    const uint64_t limit = nextSerial_;
    for (auto it = starting_.begin(); it != starting_.end() && it->first < limit;) {
        const uint64_t serial = it->first;
        Component* c = it->second;
        if (c && c->live_ && !c->started_ && !c->destroyRequested_) {
            // Marked and unlisted before the call so that Start runs once. Start may destroy the
            // component, so c is not touched afterwards and the walk resumes by serial.
            c->started_ = true;
            starting_.erase(it);
            c->Start();
        }
        it = starting_.upper_bound(serial);
    }
    for (auto it = updating_.begin(); it != updating_.end() && it->first < limit;) {
        const uint64_t serial = it->first;
        Component* c = it->second;
        const uint64_t edits = listEdits_;
        if (c && c->live_ && c->started_ && !c->destroyRequested_ && !c->gameObject_->destroyRequested_) {
            c->Update();
            if (edits == listEdits_) {  // still listed, still alive, `it` still good
                it = c->noUpdate_ ? updating_.erase(it) : std::next(it);
                continue;
            }
            // Still listed means still alive: a disable or a destroy takes it off.
            if (auto at = updating_.find(serial); at != updating_.end() && c->noUpdate_) updating_.erase(at);
            it = updating_.upper_bound(serial);
            continue;
        }
        it = std::next(it);
    }
}

void World::RunLateUpdates() {
    // Components made during this frame's Updates fall below this limit, but started_ is still
    // false for them, so their LateUpdate waits as well.
    const uint64_t limit = nextSerial_;
    for (auto it = lateUpdating_.begin(); it != lateUpdating_.end() && it->first < limit;) {
        const uint64_t serial = it->first;
        Component* c = it->second;
        const uint64_t edits = listEdits_;
        if (c && c->live_ && c->started_ && !c->destroyRequested_ && !c->gameObject_->destroyRequested_) {
            c->LateUpdate();
            if (edits == listEdits_) {
                it = c->noLateUpdate_ ? lateUpdating_.erase(it) : std::next(it);
                continue;
            }
            // The lookup comes first because c may be dangling after the call; only a component
            // still listed may be read.
            if (auto at = lateUpdating_.find(serial); at != lateUpdating_.end() && c->noLateUpdate_)
                lateUpdating_.erase(at);
            it = lateUpdating_.upper_bound(serial);
            continue;
        }
        it = std::next(it);
    }
}

void World::Frame() {
    double now = clock_->Advance();
    double raw = now - lastClock_;
    lastClock_ = now;
    if (raw < 0) raw = 0;
    // A long stall is cut to the maximum step. With a maximum of 0.1 and timeScale 0.5, a 2 second
    // stall gives an unscaled step of 0.1 and a scaled one of 0.05, while realtime still moves by
    // the full 2 seconds.
    float unscaled = static_cast<float>(std::min<double>(raw, time_.maximumDeltaTime));
    ++time_.frameCount;
    time_.realtime = now;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;

    for (auto& s : systems_) s->Input();
    for (auto& s : systems_) s->Physics();
    RunStartsAndUpdates();
    routines_.Tick(false);
    // Comes before Animate, LateUpdate and Render, so all three see this frame's tweened values.
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    for (auto& s : systems_) s->Animate();
    RunLateUpdates();
    for (auto& s : systems_) s->Render();
    routines_.Tick(true);
    ProcessDestroys();
    ProcessSceneLoads();
    // Follows the destroys and loads so that the gaps both leave are closed before the next frame.
    Compact();
    for (auto& s : systems_) s->EndFrame();
}

// ---- application messages ----

void World::SendApplicationPause(bool paused) {
    // Walks by index and rereads the size, because a handler may add components and reallocate the
    // list. Awoken components on active objects are reached, whether or not they are themselves
    // enabled.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_ && c->gameObject_->activeInHierarchy())
            c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_ && c->gameObject_->activeInHierarchy())
            c->OnApplicationFocus(focused);
}

void World::SendApplicationQuit() {
    // Unlike pause and focus, quit also reaches components on inactive objects, provided they have
    // awoken.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationQuit();
}

// ---- templates and static access ----

namespace {
GameObject* InstantiateTree(const Template& original, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation) {
    GameObject* root;
    {
        World::BuildScope scope;  // Awake waits until the whole tree exists and is placed
        root = World::Current().CreateGameObject(original.name + "(Clone)", parent);
        if (original.build) original.build(*root);
        // Applied after the build so that it overrides whatever placement the template set. A null
        // position or rotation leaves the built one.
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
    }
    return root;
}
}  // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return InstantiateTree(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return InstantiateTree(original, parent, &position, &rotation);
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    World::Current().RegisterScene(name, std::move(builder));
}
void SceneManager::LoadScene(const std::string& name) {
    int index = World::Current().SceneIndex(name);
    if (index < 0) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build", name);
        return;
    }
    World::Current().LoadScene(index);
}
void SceneManager::LoadScene(int buildIndex) {
    World::Current().LoadScene(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Current().LoadSceneAsync(name);
}

void SceneManager::RegisterScenePreload(const std::string& name, std::function<void()> step) {
    World::Current().RegisterScenePreload(name, std::move(step));
}

Scene& SceneManager::GetActiveScene() {
    return World::Current().activeScene();
}
int SceneManager::sceneCountInBuildSettings() {
    return World::Current().SceneCount();
}

void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace Engine
