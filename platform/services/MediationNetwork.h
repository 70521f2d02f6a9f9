#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/MathUtil.h"

namespace Engine::Services {

enum class AdFormat { Banner, Interstitial, Rewarded };
std::string_view ToString(AdFormat format);

// Whether consent rules apply to the user, as the network learns it at initialisation.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

// Error codes the network reports with a failed load or display.
namespace AdError {
inline constexpr int NoFill = 204;
inline constexpr int NoNetwork = -1009;
inline constexpr int NotInitialized = -5601;
inline constexpr int InvalidAdUnit = -5603;
inline constexpr int FullscreenAlreadyShowing = -23;
inline constexpr int NotReady = -24;
inline constexpr int CreativeFailedToDraw = -4205;
}  // namespace AdError

// What the network tells about the ad loaded for a unit: who serves it and what it pays.
struct AdInfo {
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    double revenue = 0.0;  // in dollars, for one impression
    std::string placement;
};

// Per-format events, delivered on the main thread during the network's frame update. Any may be empty.
struct AdEvents {
    std::function<void(const std::string& unitId)> loaded;
    std::function<void(const std::string& unitId, int errorCode)> loadFailed;
    std::function<void(const std::string& unitId, int errorCode)> displayFailed;
    std::function<void(const std::string& unitId)> displayed;
    std::function<void(const std::string& unitId)> clicked;
    std::function<void(const std::string& unitId)> hidden;
    std::function<void(const std::string& unitId)> rewardReceived;
};

enum class BannerPosition { BottomCenter, TopCenter };

// The advertising mediation the SDK's adapter talks to: one SDK key, ad units per format, consent,
// load / ready / show per unit, events back, ad information, an impression payload and a debugger.
class IMediationNetwork {
public:
    virtual ~IMediationNetwork() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the network; `onInitialized` runs once, carrying the consent-dialog state.
    virtual void Initialize(std::function<void(ConsentDialogState)> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void SetEvents(AdFormat format, AdEvents events) = 0;
    // The impression payload: JSON with revenue, network, unit, format, placement and country.
    virtual void SetImpressionListener(std::function<void(const std::string& json)> listener) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    virtual void Load(const std::string& unitId) = 0;
    virtual bool IsReady(const std::string& unitId) const = 0;
    virtual void Show(const std::string& unitId) = 0;

    // The ad loaded or showing for the unit; nullopt when there is none.
    virtual std::optional<AdInfo> GetAdInfo(const std::string& unitId) const = 0;
    virtual bool IsTablet() const = 0;
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace Engine::Services
