#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Core::Ui {

// The gem counter of the main screen. The reward sequence of a won level (count-up, multiplier, flying
// gems) comes with the level-end work; for now the counter shows the stored balance.
class GemContoller : public Engine::Component {
public:
    Engine::Ref<Engine::Text> gemText;
    int lastGemBeforeEarn = 0;  // the value gemText shows

    void UpdateGemTextFromData();
};

}  // namespace Core::Ui
