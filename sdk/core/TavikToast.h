#pragma once

#include <string>

namespace TavikSdk::Internal::Ui {

// A short message that floats up and fades away, then destroys itself. Several may overlap.
class TavikToast {
public:
    static constexpr const char* ObjectName = "TavikToast";
    static constexpr const char* NoInternetText = "No internet connection. Please try again later.";
    static void Show(const std::string& message, float duration);
    static void ShowNoInternet(float duration) { Show(NoInternetText, duration); }
};

}  // namespace TavikSdk::Internal::Ui
