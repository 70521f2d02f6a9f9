#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimatorController.h"

namespace Engine {

class World;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // counts loops: 2.5 is halfway through the third pass
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;  // effective: animator speed x state speed x speed parameter
    bool IsName(const std::string& n) const { return name == n; }
};

// Runs an AnimatorController on this object: each frame in the animation step it advances the current state
// of every layer, takes at most one transition per layer, and poses the object through the state's clip.
// Play and transitions take effect at once; the next step samples the new state at its starting time.
class Animator : public Component {
public:
    AnimatorControllerPtr runtimeAnimatorController;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    const std::string& GetCurrentStateName(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    bool IsInState(const std::string& name, int layer = 0) const;
    int layerCount() const;

    // One step of `deltaTime` seconds; the animation system calls this every frame.
    void Advance(float deltaTime);
    // Back to each layer's default state and the controller's default parameter values.
    void Rebind();

    static const std::vector<Animator*>& All();
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        const AnimatorState* state = nullptr;
        float normalizedTime = 0.0f;
        bool justEntered = true;
    };
    struct Value {
        std::string name;
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    void EnsureBound() const;
    Value* Find(const std::string& name, AnimatorControllerParameterType type, const char* caller);
    const Value* Peek(const std::string& name) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool Ready(const AnimatorStateTransition& t, const LayerState& layer) const;
    const AnimatorStateTransition* Pick(const LayerState& layer, int index) const;
    void Enter(LayerState& layer, int index, const std::string& stateName, float normalizedTime);
    float EffectiveSpeed(const AnimatorState& state) const;
    void Sample(const LayerState& layer);

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<LayerState> layers_;
    mutable std::vector<Value> values_;
};

}  // namespace Engine
