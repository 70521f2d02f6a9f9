#pragma once

#include "platform/core/Component.h"

namespace Core::AutoPlay {

// Ends the program once `levels` level results have been recorded since it started (--levels N): the
// frame that records the last one is the last frame.
class LevelLimit : public Engine::Component {
public:
    int levels = 1;

    void LateUpdate() override;

    int resultsSeen() const { return resultsSeen_; }

private:
    bool counting_ = false;
    int baseline_ = 0;
    int resultsSeen_ = 0;
};

}  // namespace Core::AutoPlay
