#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/MediationNetwork.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Engine::Services {

// The mediation network of this desktop build: it works offline, on the machine, and a person can see it.
// Loads answer after the configured latency with the configured fill; interstitials and rewarded videos
// are full-screen overlays with an animated creative on a canvas above everything; the banner is a strip
// at the bottom centre. A full-screen ad takes the app out of the foreground the way a phone's ad
// activity does: the game gets its focus and pause notifications and its clock stands still until the
// ad closes. Every draw comes from the network's own generator, seeded once from the process's seeded
// generator, so a seed replays a run. Events reach their listeners during this component's Update.
class LocalMediationNetwork : public Component, public IMediationNetwork {
public:
    static constexpr const char* ObjectName = "AdNetworkCanvas";
    // The overlays' texts, a string table merged beside the game's (assets/Services/AdNetworkStrings.json).
    static constexpr const char* StringsPath = "Services/AdNetworkStrings";
    static constexpr int SortingOrder = 30000;
    // What the bot and tests press.
    static constexpr const char* FullscreenPath = "AdNetworkCanvas/Fullscreen";
    static constexpr const char* CloseButtonPath = "AdNetworkCanvas/Fullscreen/CloseButton";
    static constexpr const char* ConfirmClosePath = "AdNetworkCanvas/Fullscreen/Confirm/CloseAnyway";
    static constexpr const char* ConfirmResumePath = "AdNetworkCanvas/Fullscreen/Confirm/Resume";
    static constexpr const char* InstallButtonPath = "AdNetworkCanvas/Fullscreen/Creative/Install";
    static constexpr const char* DebuggerPath = "AdNetworkCanvas/Debugger";
    static constexpr const char* DebuggerClosePath = "AdNetworkCanvas/Debugger/CloseButton";
    static constexpr const char* BannerPath = "AdNetworkCanvas/Banner";

    // The network of the running world, or null when none was installed.
    static LocalMediationNetwork* Instance();
    // Creates the network's object (surviving scene loads) in the current world.
    static LocalMediationNetwork& Install(AdNetworkSettings settings, uint64_t seed);

    AdNetworkSettings settings;

    void Update() override;
    void OnDestroy() override;

    // ---- IMediationNetwork ----
    void SetSdkKey(const std::string& sdkKey) override;
    void Initialize(std::function<void(ConsentDialogState)> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetHasUserConsent(bool consent) override;
    void SetUserId(const std::string& userId) override;
    void SetEvents(AdFormat format, AdEvents events) override;
    void SetImpressionListener(std::function<void(const std::string& json)> listener) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void Load(const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override;
    void Show(const std::string& unitId) override;
    std::optional<AdInfo> GetAdInfo(const std::string& unitId) const override;
    bool IsTablet() const override;
    void ShowMediationDebugger() override;

    // ---- what a person sees ----
    bool IsShowingFullscreen() const { return static_cast<bool>(fullscreen_.root); }
    // The format of the full-screen ad on screen.
    std::optional<AdFormat> FullscreenFormat() const;
    // Seconds the current full-screen ad has played (a rewarded video's countdown stops while the
    // close question is open).
    float FullscreenElapsed() const { return static_cast<float>(fullscreen_.elapsed); }
    bool IsRewardGranted() const { return fullscreen_.granted; }
    bool IsConfirmOpen() const { return fullscreen_.confirmOpen; }
    bool IsBannerVisible() const;
    bool IsDebuggerOpen() const { return static_cast<bool>(debugger_); }
    std::optional<bool> UserConsent() const { return consent_; }
    const std::string& UserId() const { return userId_; }

    // For tests: the creative of the next show fails to draw.
    void FailNextCreative() { failNextCreative_ = true; }

private:
    enum class UnitStatus { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitStatus status = UnitStatus::Idle;
        AdInfo info;
        int lastError = 0;
    };
    struct Pending {
        double at = 0.0;
        std::function<void()> fire;
    };
    struct Piece {
        Ref<RectTransform> rect;
        glm::vec2 base{0.0f};
        float phase = 0.0f, amplitude = 0.0f, speed = 1.0f, spin = 0.0f, pulse = 0.0f;
    };
    struct Fullscreen {
        Ref<GameObject> root;
        std::string unitId;
        AdFormat format = AdFormat::Interstitial;
        double elapsed = 0.0;
        bool granted = false;
        bool confirmOpen = false;
        Ref<GameObject> closeButton;
        Ref<GameObject> confirm;
        Ref<Text> countdown;
        Ref<Image> progress;
        std::vector<Piece> pieces;
    };

    Unit* FindUnit(const std::string& unitId);
    const Unit* FindUnit(const std::string& unitId) const;
    AdFormat FormatOf(const std::string& unitId, bool& known) const;
    const AdNetworkSettings::Format& FormatSettings(AdFormat format) const;
    void After(double seconds, std::function<void()> fire);
    void FinishLoad(const std::string& unitId);
    AdInfo DrawDemand(const std::string& unitId, AdFormat format);
    void FireImpression(const AdInfo& info);
    void Emit(AdFormat format, const std::function<void(AdEvents&)>& call);
    double Draw();  // uniform in [0, 1)

    void BuildFullscreen(const std::string& unitId, AdFormat format, const AdInfo& info);
    void BuildCreative(Transform& parent, const AdInfo& info, std::vector<Piece>& pieces, bool compact);
    void CloseFullscreen();
    void PressClose();
    void AnimatePieces(std::vector<Piece>& pieces, double t);
    void UpdateFullscreen(double dt);
    void UpdateBanner(double dt);
    void SuspendGame();
    void ResumeGame();
    void CloseDebugger();

    bool initialized_ = false;
    bool initializing_ = false;
    bool keyMatches_ = true;
    std::string sdkKey_;
    std::string userId_;
    std::optional<bool> consent_;
    std::map<std::string, Unit> units_;
    std::map<AdFormat, AdEvents> events_;
    std::function<void(const std::string&)> impressionListener_;
    std::vector<Pending> pending_;
    double clock_ = 0.0;
    uint64_t rng_ = 0;
    bool failNextCreative_ = false;

    Fullscreen fullscreen_;
    float savedTimeScale_ = 1.0f;
    bool gameSuspended_ = false;

    std::string bannerUnit_;
    Ref<GameObject> banner_;
    Ref<Text> bannerSponsor_;
    std::vector<Piece> bannerPieces_;
    bool bannerWanted_ = false;
    double bannerRefreshIn_ = 0.0;

    Ref<GameObject> debugger_;
};

}  // namespace Engine::Services
