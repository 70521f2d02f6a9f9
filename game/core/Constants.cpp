/*
 * Overwrites all three development switches in one call and logs a warning with their values if at
 * least one is on; all off stays silent.
 */
#include "game/core/Constants.h"

#include "platform/core/Log.h"

void Constants::SetDevelopmentSwitches(bool isDebug, bool isPrintsOn, bool isTestingConcept) {
    IsDebug = isDebug;
    IsPrintsOn = isPrintsOn;
    IsTestingConcept = isTestingConcept;
    if (isDebug || isPrintsOn || isTestingConcept)
        Engine::Log::Warning("Development switches on: IsDebug={} IsPrintsOn={} IsTestingConcept={}", isDebug,
                             isPrintsOn, isTestingConcept);
}
