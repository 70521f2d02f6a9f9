/*
 * Plays an animator controller on one object. Each Advance moves a layer's time forward, takes the
 * first transition that is ready, and hands the resulting time to the state's clip. The controller
 * is shared and only read here; the current states and parameter values live in this object and
 * are built by EnsureBound, which the public calls go through before touching them. Layers run in
 * index order and share one set of parameters, so what an earlier layer does to a trigger is seen
 * by the later ones in the same step.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Engine {

namespace {

// Holds the enabled animators in the order they were enabled. OnEnable and OnDisable change it, so
// a loop that may enable or disable animators has to walk a copy.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> animators;
    return animators;
}

// The lower bound keeps the division in Advance finite for a clip of length 0. A state without a
// clip counts as one second long, so its normalised time runs in seconds at speed 1.
float ClipLength(const AnimatorState& s) {
    return s.motion ? std::max(s.motion->length, 1e-4f) : 1.0f;
}

// GetCurrentStateName returns a reference, so the empty answer needs storage that outlives the
// call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

const std::vector<Animator*>& Animator::All() {
    return Registry();
}

void Animator::OnEnable() {
    Registry().push_back(this);
}

void Animator::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Rebuilds the per-object state when the controller pointer differs from the one last bound. Only
// the address is compared: parameters or layers added to a controller already bound are not picked
// up until Rebind. The layers keep raw pointers to the controller's states, so the controller must
// outlive the binding.
void Animator::EnsureBound() const {
    const AnimatorController* c = runtimeAnimatorController.get();
    if (c == bound_) return;
    bound_ = c;
    layers_.clear();
    values_.clear();
    if (!c) return;
    for (const auto& p : c->parameters)
        values_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& l : c->layers) {
        LayerState ls;
        for (const auto& s : l.states)
            if (s.name == l.defaultState) ls.state = &s;
        layers_.push_back(ls);
    }
}

void Animator::Rebind() {
    // Forgetting the bound address forces the rebuild even though the controller is the same one.
    bound_ = nullptr;
    EnsureBound();
}

// The lookup for the setters: it warns and returns null on an unknown name or a wrong type, so the
// set is dropped. Peek is the silent counterpart for reads and does not check the type. The
// pointer is good only until the next rebuild.
Animator::Value* Animator::Find(const std::string& name, AnimatorControllerParameterType type,
                                const char* caller) {
    EnsureBound();
    for (auto& v : values_)
        if (v.name == name) {
            if (v.type != type) {
                Log::Warning("Animator.{}: parameter '{}' has another type", caller, name);
                return nullptr;
            }
            return &v;
        }
    Log::Warning("Parameter '{}' does not exist.", name);
    return nullptr;
}

const Animator::Value* Animator::Peek(const std::string& name) const {
    EnsureBound();
    for (const auto& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set over any number of steps until a transition that has it as a condition
    // is taken, or ResetTrigger clears it.
    if (Value* v = Find(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Peek(name);
    return v && v->b;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = Peek(name);
    // A missing speed parameter also reads as 0 here, which stops the state's time in
    // EffectiveSpeed.
    if (!v) return 0.0f;
    return v->type == AnimatorControllerParameterType::Int ? static_cast<float>(v->i) : v->f;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Peek(name);
    return v ? v->i : 0;
}
bool Animator::HasParameter(const std::string& name) const {
    return Peek(name) != nullptr;
}

int Animator::layerCount() const {
    EnsureBound();
    return static_cast<int>(layers_.size());
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[static_cast<size_t>(layer)].state)
        return EmptyName();
    return layers_[static_cast<size_t>(layer)].state->name;
}

float Animator::normalizedTime(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<size_t>(layer)].normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (!ls.state) return info;
    info.name = ls.state->name;
    info.normalizedTime = ls.normalizedTime;
    info.length = ClipLength(*ls.state);
    info.loop = ls.state->motion && ls.state->motion->loop;
    info.speed = EffectiveSpeed(*ls.state);
    return info;
}

bool Animator::IsInState(const std::string& name, int layer) const {
    return GetCurrentStateName(layer) == name;
}

// An unknown state leaves the layer as it was. On success justEntered makes the next Advance show
// the starting time itself instead of first adding a time step to it.
void Animator::Enter(LayerState& layer, int index, const std::string& stateName, float normalizedTime) {
    const AnimatorState* s = bound_ ? bound_->FindState(index, stateName) : nullptr;
    if (!s) {
        Log::Warning("Animator on '{}': state '{}' could not be found", gameObject().name, stateName);
        return;
    }
    layer.state = s;
    layer.normalizedTime = normalizedTime;
    layer.justEntered = true;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Log::Warning("Animator.Play: no layer {} for state '{}'", layer, stateName);
        return;
    }
    Enter(layers_[static_cast<size_t>(layer)], layer, stateName, normalizedTime);
}

float Animator::EffectiveSpeed(const AnimatorState& state) const {
    float s = speed * state.speed;
    if (!state.speedParameter.empty()) s *= GetFloat(state.speedParameter);
    return s;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Peek(c.parameter);
    if (!v) return false;
    const bool isInt = v->type == AnimatorControllerParameterType::Int;
    const float number = isInt ? static_cast<float>(v->i) : v->f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v->b;
        case AnimatorConditionMode::IfNot:
            return !v->b;
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        case AnimatorConditionMode::Equals:
            // For an Int the threshold is cut to a whole number first, so a threshold of 2.7
            // matches the value 2.
            return isInt ? v->i == static_cast<int>(c.threshold) : number == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return isInt ? v->i != static_cast<int>(c.threshold) : number != c.threshold;
    }
    return false;
}

bool Animator::Ready(const AnimatorStateTransition& t, const LayerState& layer) const {
    // With neither an exit time nor a condition a transition would fire every frame; it never does.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    // The time counts loops and is not wrapped, so with an exit time of 0.9 a state at 1.2 is
    // ready now and does not wait for 1.9.
    if (t.hasExitTime && layer.normalizedTime < t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& c) { return Holds(c); });
}

// Needs a bound controller and a current state, which Advance checks first. Any-state transitions
// come before the state's own, and within each list the earliest ready one wins.
const AnimatorStateTransition* Animator::Pick(const LayerState& layer, int index) const {
    const AnimatorControllerLayer& def = bound_->layers[static_cast<size_t>(index)];
    for (const auto& t : def.anyStateTransitions) {
        // Without this skip, a condition that stays true would restart the state on every step.
        if (!t.canTransitionToSelf && t.destination == layer.state->name) continue;
        if (Ready(t, layer)) return &t;
    }
    for (const auto& t : layer.state->transitions)
        if (Ready(t, layer)) return &t;
    return nullptr;
}

void Animator::Sample(const LayerState& layer) {
    const AnimationClipPtr& clip = layer.state->motion;
    if (!clip || !clip->sample) return;
    const float n = layer.normalizedTime;
    // A looping clip gets the fraction, 2.25 giving 0.25 and -0.25 giving 0.75; one that does not
    // loop stays on its last pose, 1.3 giving 1.
    const float t = clip->loop ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
    clip->sample(gameObject(), t);
}

void Animator::Advance(float deltaTime) {
    EnsureBound();
    if (!bound_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerState& ls = layers_[i];
        if (!ls.state) continue;
        // A state just entered by Play shows its starting time for one step. Otherwise 0.1 seconds
        // at speed 2 on a clip of 0.5 seconds adds 0.4.
        if (ls.justEntered)
            ls.justEntered = false;
        else
            ls.normalizedTime += deltaTime * EffectiveSpeed(*ls.state) / ClipLength(*ls.state);
        if (const AnimatorStateTransition* t = Pick(ls, static_cast<int>(i))) {
            // Triggers are used up by the transition that read them, and only by it.
            for (const auto& c : t->conditions)
                for (auto& v : values_)
                    if (v.name == c.parameter && v.type == AnimatorControllerParameterType::Trigger)
                        v.b = false;
            Enter(ls, static_cast<int>(i), t->destination, t->offset);
            // Sample below already shows the starting time in this step; with the flag left set,
            // the next step would show it again.
            ls.justEntered = false;
        }
        Sample(ls);
    }
}

}  // namespace Engine
