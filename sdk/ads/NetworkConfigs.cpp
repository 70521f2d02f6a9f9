/*
 * Fills in the adapter class names of three MoPub-mediated networks and picks between the two
 * platforms' values.
 */
#include "sdk/ads/NetworkConfigs.h"

#include "platform/app/Application.h"

namespace TavikSdk::Internal::Adapters {

// Exact match on the platform name: a desktop run counts as not Android and so gets the iOS
// values.
bool CustomNetworkConfig::OnAndroid() {
    return Engine::Application::platform() == "Android";
}

// The reference points into this object, so copy the string if it must outlive the config.
const std::string& CustomNetworkConfig::AdapterConfigurationClassName() const {
    return OnAndroid() ? AndroidAdapterConfigurationClassName : IosAdapterConfigurationClassName;
}

// The names are assigned in the body because they are fields of the base class, which a derived
// initializer list cannot name.
CustomFyberNetworkConfig::CustomFyberNetworkConfig() {
    AndroidAdapterConfigurationClassName = "com.mopub.mobileads.FyberAdapterConfiguration";
    IosAdapterConfigurationClassName = "FyberAdapterConfiguration";
}

CustomInMobiNetworkConfig::CustomInMobiNetworkConfig() {
    AndroidAdapterConfigurationClassName = "com.mopub.mobileads.InMobiAdapterConfiguration";
    IosAdapterConfigurationClassName = "InMobiAdapterConfiguration";
}

CustomSmaatoNetworkConfig::CustomSmaatoNetworkConfig() {
    AndroidAdapterConfigurationClassName = "com.mopub.mobileads.SmaatoAdapterConfiguration";
    IosAdapterConfigurationClassName = "SmaatoAdapterConfiguration";
}

}  // namespace TavikSdk::Internal::Adapters
