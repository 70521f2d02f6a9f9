/*
 * Builds and searches the state machine that animators run. The Add methods go through Layer,
 * which creates layers on demand, and return references so that callers can go on filling in the
 * new entry. State names are the links between entries: a transition stores its destination as
 * text, and nothing here checks that such a state exists.
 */
#include "platform/render/AnimatorController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine {

// Adding a known name changes its type and keeps its defaults. The returned reference lasts only
// until another parameter is added, because a vector may move its elements.
AnimatorControllerParameter& AnimatorController::AddParameter(const std::string& parameterName,
                                                              AnimatorControllerParameterType type) {
    for (auto& p : parameters)
        if (p.name == parameterName) {
            p.type = type;
            return p;
        }
    auto& p = parameters.emplace_back();
    p.name = parameterName;
    p.type = type;
    return p;
}

AnimatorControllerLayer& AnimatorController::Layer(int index) {
    index = std::max(index, 0);
    // Fills gaps on the way: asking an empty controller for index 2 creates "Base Layer", "Layer
    // 1" and "Layer 2".
    while (static_cast<int>(layers.size()) <= index) {
        auto& l = layers.emplace_back();
        l.name = layers.size() == 1 ? "Base Layer" : "Layer " + std::to_string(layers.size() - 1);
    }
    return layers[static_cast<size_t>(index)];
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, AnimationClipPtr motion,
                                            int layer) {
    AnimatorControllerLayer& l = Layer(layer);
    // Duplicate names are accepted, but FindState and AddTransition use the first match.
    auto& s = l.states.emplace_back();
    s.name = stateName;
    s.motion = std::move(motion);
    if (l.defaultState.empty()) l.defaultState = stateName;
    return s;
}

AnimatorStateTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                           int layer) {
    AnimatorControllerLayer& l = Layer(layer);
    for (auto& s : l.states)
        if (s.name == from) return s.AddTransition(to);
    // Keep the caller's chain working; the transition just has no state to leave from.
    Log::Warning("AnimatorController '{}': no state '{}' to add a transition from", name, from);
    static AnimatorStateTransition orphan;
    // One object serves these failed calls, so it is cleared of what the previous caller chained
    // onto it.
    orphan = {};
    return orphan;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(const std::string& to, int layer) {
    auto& t = Layer(layer).anyStateTransitions.emplace_back();
    t.destination = to;
    return t;
}

// Unlike Layer, this never creates a layer; an index out of range gives null.
const AnimatorState* AnimatorController::FindState(int layer, const std::string& stateName) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
    for (const auto& s : layers[static_cast<size_t>(layer)].states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(const std::string& parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

}  // namespace Engine
