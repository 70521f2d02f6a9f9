#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

// A scene component found (or made) on first use. Singleton<> is the non-generic base that holds the quit
// flag; Singleton<T> derives from it, one cached instance per T.
template <typename T = void>
class Singleton;

template <>
class Singleton<void> : public Engine::Component {
public:
    // Once the application is quitting no singleton is handed out: objects may already be torn down.
    static bool Quitting() { return quitting_; }

    void OnApplicationQuit() override { quitting_ = true; }

private:
    static inline bool quitting_ = false;
};

template <typename T>
class Singleton : public Singleton<void> {
public:
    // Whether the object survives scene loads; may be changed before the object wakes.
    bool _persistent = true;

    static T* Instance() {
        if (Quitting()) {
            Engine::Log::Warning(
                "[{nameof(Singleton)}<{typeof(T)}>] Instance will not be returned because the application is "
                "quitting.");
            return nullptr;
        }
        // Recursive: a new instance's OnAwake may itself ask for Instance while the lookup holds the lock.
        std::lock_guard lock(Lock);
        if (T* cached = _instance.Get()) return cached;

        auto found = Engine::FindObjectsOfType<T>();
        T* chosen = nullptr;
        if (found.empty()) {
            Engine::Log::Info(
                "[{nameof(Singleton)}<{typeof(T)}>] An instance is needed in the scene and no existing "
                "instances "
                "were found, so a new instance will be created.");
            Engine::GameObject* object = Engine::GameObject::Create("({nameof(Singleton)})" + TypeName());
            chosen = object->AddComponent<T>();
        } else {
            if (found.size() > 1) {
                Engine::Log::Warning(
                    "[{nameof(Singleton)}<{typeof(T)}>] There should never be more than one "
                    "{nameof(Singleton)} of type {typeof(T)} in the scene, but {count} were found. The first "
                    "instance found will be used, and all others will be destroyed.");
                for (size_t i = 1; i < found.size(); ++i) Engine::Destroy(found[i]);
            }
            chosen = found.front();
        }
        _instance = chosen;
        return chosen;
    }

    // The hook for derived classes, called at the end of Awake.
    virtual void OnAwake() {}

    void Awake() override {
        if (_persistent) Engine::DontDestroyOnLoad(&gameObject());
        OnAwake();
    }

protected:
    Singleton() = default;

private:
    // The readable C++ name of T, e.g. "Core::Managers::PlatformManager".
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
    }

    static inline Engine::Ref<T> _instance;
    static inline std::recursive_mutex Lock;
};
