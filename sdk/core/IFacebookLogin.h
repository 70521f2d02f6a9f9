#pragma once

#include <string>

#include "sdk/online/FacebookUserData.h"

namespace TavikSdk::Api::Interfaces {

// Listener of a Facebook login; the game's login screen implements it.
class IFacebookLogin {
public:
    virtual ~IFacebookLogin() = default;
    virtual void LoginStarted() = 0;
    virtual void LoginSuccess(const Models::FacebookUserData& userData) = 0;
    virtual void LoginFailed(const std::string& error) = 0;
};

}  // namespace TavikSdk::Api::Interfaces
