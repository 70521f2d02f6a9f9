#pragma once

#include <string>

namespace TavikSdk::Internal::Interfaces {

// Told the Adjust device id whenever the attribution changes.
class IAdIdTaken {
public:
    virtual ~IAdIdTaken() = default;
    virtual void AdIdTaken(const std::string& adId) = 0;
};

}  // namespace TavikSdk::Internal::Interfaces
