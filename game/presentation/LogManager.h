#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace OVRA::Logger {

// The studio's old analytics facade. Analytics now go through the SDK, so every hook sends nothing; the
// type stays because scenes and callers still name it.
class LogManager : public Engine::Component {
public:
    static LogManager* Instance() { return instance_.Get(); }

    void Awake() override;

    static bool IsLoggingAvailable();  // off in development builds
    static bool IsGaLoggingOn();
    static bool IsFirebaseLoggingOn();

    void LogAppOpen() {}
    void LogFirstAppStart() {}
    void LogAppStart() {}
    void LevelStarted(int /*levelId*/) {}
    void LevelCompleted(int /*levelId*/) {}
    void LogPlayTime(int /*levelId*/, float /*playTime*/) {}

private:
    static inline Engine::Ref<LogManager> instance_;
};

}  // namespace OVRA::Logger
