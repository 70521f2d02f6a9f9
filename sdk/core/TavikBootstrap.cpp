#include "sdk/core/TavikBootstrap.h"

#include "platform/core/GameObject.h"

namespace TavikSdk::Api {

Tavik* CreateTavikObject() {
    Engine::GameObject* object = Engine::GameObject::Create(TavikObjectName);
    object->AddComponent<TavikEventPublisher>();
    try {
        Tavik* facade = object->AddComponent<Tavik>();
        Tavik* live = Tavik::Instance();
        // Inside a scene build the facade's creation waits for the build's end; it is still the one to use.
        return live ? live : facade;
    } catch (...) {
        Engine::DestroyImmediate(object);
        throw;
    }
}

}  // namespace TavikSdk::Api
