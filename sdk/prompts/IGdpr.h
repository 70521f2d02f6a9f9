#pragma once

namespace TavikSdk::Api::Interfaces {

// Listener of the consent dialog: told which answer the user gave.
class IGdpr {
public:
    virtual ~IGdpr() = default;
    virtual void OnGdprConsentGranted() = 0;
    virtual void OnGdprConsentRefused() = 0;
};

}  // namespace TavikSdk::Api::Interfaces
