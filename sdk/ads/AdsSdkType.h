#pragma once

namespace TavikSdk::Api::Enums {

// The mediation networks the SDK knows.
enum class AdsSdkType {
    Max = 0,
    MoPub = 1,
};

}  // namespace TavikSdk::Api::Enums
