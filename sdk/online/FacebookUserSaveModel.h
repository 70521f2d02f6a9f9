#pragma once

#include <string>

namespace TavikSdk::Internal::Models {

// The logged-in user as stored: a compact JSON object with the keys in this order.
struct FacebookUserSaveModel {
    std::string userId;
    std::string firstName;
    std::string lastName;
};

}  // namespace TavikSdk::Internal::Models
