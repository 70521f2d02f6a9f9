#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Core::Ui {

class SelectCombinUI;

// On the player's very first level a finger presses over the choice cards whenever the panel waits for a
// pick, until the first card is picked: a newcomer otherwise lets the panel run out.
class FirstPickHint : public Engine::Component {
public:
    static constexpr float PressPause = 0.45f;

    Engine::Ref<SelectCombinUI> panel;
    Engine::Ref<Engine::GameObject> finger;  // carries the FingerTracerUi

    void Update() override;
    bool picked() const { return picked_; }

private:
    bool picked_ = false;
    bool showing_ = false;
};

}  // namespace Core::Ui
