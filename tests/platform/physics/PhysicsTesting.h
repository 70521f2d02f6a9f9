#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

namespace Engine::PhysicsTesting {

// Writes "<object> enter|exit <other object>" to a shared list, which outlives the objects it watches.
class TriggerProbe : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;

    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name + " enter " + other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name + " exit " + other.gameObject().name);
        if (onExit) onExit(other);
    }
};

class PhysicsFixture {
protected:
    PhysicsFixture() : physics_(InstallPhysics(driver_.world())) {}

    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger,
                    bool probe = true) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = position;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        if (probe) g->AddComponent<TriggerProbe>()->log = &log_;
        return g;
    }
    // The log since the last call.
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    std::vector<std::string> log_;  // first in, last out: the world's teardown still writes to it
    GameDriver driver_;
    PhysicsSystem& physics_;
};

}  // namespace Engine::PhysicsTesting
