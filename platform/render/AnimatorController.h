#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A procedural motion: `sample` poses the animated object (bones of a model, properties of interface
// objects) at a normalised time in [0, 1].
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::function<void(GameObject& root, float normalizedTime)> sample;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move to another state when every condition holds (and, with an exit time, once the current state's
// normalised time reaches it, counting loops). Transitions switch at once; there is no cross-fade.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr motion;  // may be null: the state just holds time
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying speed; empty for none
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string destination) {
        auto& t = transitions.emplace_back();
        t.destination = std::move(destination);
        return t;
    }
};

struct AnimatorControllerLayer {
    std::string name;
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;
    std::string defaultState;  // the first state added unless set
};

// The state machine: parameters, and per layer the states and transitions. One controller can drive many
// animators; each keeps its own parameter values and current state. Adding never moves existing states or
// transitions, so returned references stay valid.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(const std::string& name, AnimatorControllerParameterType type);
    AnimatorState& AddState(const std::string& name, AnimationClipPtr motion, int layer = 0);
    AnimatorStateTransition& AddTransition(const std::string& from, const std::string& to, int layer = 0);
    AnimatorStateTransition& AddAnyStateTransition(const std::string& to, int layer = 0);

    AnimatorControllerLayer& Layer(int index);
    const AnimatorState* FindState(int layer, const std::string& name) const;
    const AnimatorControllerParameter* FindParameter(const std::string& name) const;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace Engine
