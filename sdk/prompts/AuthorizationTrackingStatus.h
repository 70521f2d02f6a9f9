#pragma once

namespace TavikSdk::Api::Enums {

// The app-tracking permission as the operating system reports it.
enum class AuthorizationTrackingStatus {
    Unavailable = -1,
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

}  // namespace TavikSdk::Api::Enums
