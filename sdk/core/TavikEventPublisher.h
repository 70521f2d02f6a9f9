#pragma once

#include "platform/core/Component.h"

namespace TavikSdk::Api {

// Announces advertising and attribution events to subscribers. It sits on the SDK object next to the
// facade; its events arrive with the ads and attribution services, none of which this build has.
class TavikEventPublisher : public Engine::Component {};

}  // namespace TavikSdk::Api
