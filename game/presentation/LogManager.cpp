/*
 * Keeps one log manager alive, destroying the game object of any later duplicate, and answers
 * whether logging is on, with both service-specific queries deferring to the same build constant.
 */
#include "game/presentation/LogManager.h"

#include "game/core/Constants.h"
#include "platform/core/GameObject.h"

namespace OVRA::Logger {

void LogManager::Awake() {
    if (LogManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

bool LogManager::IsLoggingAvailable() {
    return !Constants::IsDebug;
}
bool LogManager::IsGaLoggingOn() {
    return IsLoggingAvailable();
}
bool LogManager::IsFirebaseLoggingOn() {
    return IsLoggingAvailable();
}

}  // namespace OVRA::Logger
