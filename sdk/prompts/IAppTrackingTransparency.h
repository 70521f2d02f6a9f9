#pragma once

#include "sdk/prompts/AuthorizationTrackingStatus.h"

namespace TavikSdk::Api::Interfaces {

// Listener of the tracking-permission prompt.
class IAppTrackingTransparency {
public:
    virtual ~IAppTrackingTransparency() = default;
    virtual void AttAuthorizationRequestDone(Enums::AuthorizationTrackingStatus status) = 0;
};

}  // namespace TavikSdk::Api::Interfaces
