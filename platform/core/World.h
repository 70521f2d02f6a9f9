#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Engine {

class TweenManager;

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
};

// A frame step supplied by the visible side of the engine (input, physics, animation, drawing).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Input() {}     // 2: input and UI events
    virtual void Physics() {}   // 3: trigger contacts
    virtual void Animate() {}   // 7: animators
    virtual void Render() {}    // 9: draw
    virtual void EndFrame() {}  // after the deferred destroys
};

// Everything alive: objects, scenes, routines, tweens and time. One at a time per process.
// Frame order: time · input · triggers · Start, Update · routines · tweens · animators · LateUpdate ·
// render · end-of-frame routines · deferred destroys and scene loads.
class World {
public:
    explicit World(std::unique_ptr<FrameClock> clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    void Frame();
    bool IsSimulated() const { return clock_->IsSimulated(); }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    FrameClock& clock() { return *clock_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void RequestDestroy(GameObject* object, float delaySeconds = 0.0f);
    void RequestDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->IsDestroyRequested()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || c->IsDestroyRequested()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    // "Root/Child/Grandchild" from a root of any loaded scene; active or not.
    GameObject* FindGameObject(std::string_view path) const;
    std::vector<GameObject*> RootObjects(const Scene* scene) const;
    size_t ObjectCount() const { return liveObjects_; }

    // Scenes: builders registered by name, in build order.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(builders_.size()); }
    int SceneIndex(const std::string& name) const;
    void LoadScene(int buildIndex);     // deferred to the end of the frame
    void LoadSceneNow(int buildIndex);  // immediately; for start-up and tests
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void RegisterScenePreload(const std::string& name, std::function<void()> step);  // see SceneManager
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    void DontDestroyOnLoad(GameObject* object);

    // While a scene or template is being built, Awake waits until the whole tree exists.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool AwakeSuspended() const { return awakeSuspended_ > 0; }

    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* component);
    void QueueAwake(Component* component);
    void FlushAwake();
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void ProcessDestroys();
    void ProcessSceneLoads();
    void Compact();
    void BecameLive(Component* c);
    void BecameIdle(Component* c);
    void ResumeLateUpdate(Component* c);
    void DisableForDestroy(Component* c);
    void TearDownComponent(Component* c);
    void MoveToScene(GameObject* root, Scene* scene);

    std::unique_ptr<FrameClock> clock_;
    double lastClock_ = 0.0;
    TimeState time_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null holes until the frame's end
    // The objects without a parent, in creation order, as of a structure version and object count: paths
    // are looked up many times a second, the tree changes far less often.
    mutable std::vector<GameObject*> roots_;
    mutable uint64_t rootsVersion_ = 0;
    mutable size_t rootsCount_ = 0;
    bool objectsHaveHoles_ = false;
    size_t liveObjects_ = 0;
    std::vector<Component*> components_;  // creation order; null holes until the frame's end
    bool componentsHaveHoles_ = false;
    // The live components still to start, and the live ones that may have an Update or a LateUpdate, by
    // creation order: the frame's loops visit only these instead of every component there is.
    uint64_t nextSerial_ = 1;
    // Sorted by serial. Removal leaves a hole (a null component) that the end of the frame closes, so a
    // walk never moves the entries ahead of it and one entry more or less costs no shifting mid-frame.
    class SerialList {
    public:
        using Entry = std::pair<uint64_t, Component*>;
        using iterator = std::vector<Entry>::iterator;
        iterator begin() { return entries_.begin(); }
        iterator end() { return entries_.end(); }
        void emplace(uint64_t serial, Component* c);  // a listed serial keeps its entry
        void erase(uint64_t serial);
        iterator erase(iterator at);            // the entry after it
        iterator find(uint64_t serial);         // end() when not listed
        iterator upper_bound(uint64_t serial);  // the first entry, hole or not, past serial
        void Compact();

    private:
        std::vector<Entry> entries_;
        size_t holes_ = 0;
    };
    SerialList starting_, updating_, lateUpdating_;
    uint64_t listEdits_ = 0;  // counts every change of those lists
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> builders_;
    std::map<std::string, std::vector<std::function<void()>>> preloads_;  // by scene name
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    int awakeSuspended_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
};

// Makes a fresh copy of an object tree. A template is builder code, the way a prefab is editor data.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace Engine
