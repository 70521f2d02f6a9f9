/*
 * Simulates an ad mediation network inside the game: it loads, draws and closes banner,
 * interstitial and rewarded ads and reports to callbacks registered per format. Each unit moves
 * from Idle through Loading to Ready, and a full-screen unit on to Showing and back to Idle.
 * Delays go through a queue of timed events that Update runs on unscaled time, so they go on while
 * an ad has stopped the game clock. Fill, demand source, revenue and display failure come from one
 * seeded generator. The calls must come in order: Install, SetSdkKey, Initialize, then loading
 * once initialisation has been reported.
 */
#include "platform/services/LocalMediationNetwork.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/net/Reachability.h"
#include "platform/render/Texture.h"
#include "platform/services/OverlayKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace Engine::Services {

// Lower-case names for log lines; FormatName below gives the different spellings used in the
// impression data.
std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

namespace {

using namespace OverlayKit;

// Holds the current network for Instance. It is a Ref rather than an owner: the network belongs to
// its game object, and OnDestroy empties this.
Ref<LocalMediationNetwork>& Live() {
    static Ref<LocalMediationNetwork> live;
    return live;
}

// The network's own texts, merged into the string table beside the game's the first time one is asked for:
// its overlays follow the interface language.
std::string Say(std::string_view key) {
    StringTable::EnsureLoaded(LocalMediationNetwork::StringsPath);
    return StringTable::Get(key);
}
// The same lookup for texts with one placeholder, such as a sponsor's name or the seconds left.
std::string Say(std::string_view key, std::string_view value) {
    StringTable::EnsureLoaded(LocalMediationNetwork::StringsPath);
    return StringTable::Format(key, {value});
}

// The colours of the fictional game the creatives advertise.
constexpr Color SkyTop = Color(0.36f, 0.20f, 0.78f, 1.0f);
constexpr Color SkyBottom = Color(1.0f, 0.55f, 0.40f, 1.0f);
// Indexed by gem number, modulo 4 in the full-screen creative; the banner uses the first three.
constexpr Color GemColors[] = {Color(0.20f, 0.85f, 0.95f, 1.0f), Color(1.0f, 0.31f, 0.60f, 1.0f),
                               Color(0.55f, 0.95f, 0.35f, 1.0f), Color(1.0f, 0.80f, 0.20f, 1.0f)};

// The SplitMix64 generator: the state advances by a fixed odd step and the result is a scrambled
// copy of it. The same seed therefore replays the same fills, sources and revenues, as long as the
// draws happen in the same order.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Clamps before converting, because a float outside the range of the byte would be undefined to
// cast. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Put(Texture& t, int x, int y, Color c) {
    if (!t.hasPixels()) return;  // a headless run keeps no pixels
    // Four bytes per pixel, row after row. There is no bounds check, so x and y must lie inside
    // the texture, as the loops of the two sprite builders ensure.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
    t.rgba[at] = Channel(c.r);
    t.rgba[at + 1] = Channel(c.g);
    t.rgba[at + 2] = Channel(c.b);
    t.rgba[at + 3] = Channel(c.a);
}

// Blends linearly and does not clamp t: a value above 1 runs past b, and Channel limits the result
// when it is stored.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The creative's sky: a vertical gradient with soft hills at the bottom.
SpritePtr SkySprite() {
    // Built on the first call and shared by every creative after that. The texture is small
    // because the image stretches it over its whole area.
    static SpritePtr sprite = [] {
        auto t = std::make_shared<Texture>(64, 128);
        t->name = "AdCreativeSky";
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x) {
                // Runs from 0 in the first row to 1 in the last, hence the division by height
                // minus one.
                const float v = static_cast<float>(y) / static_cast<float>(t->height - 1);
                Color c = Mix(SkyTop, SkyBottom, v);
                // The crest of the hills waves between 0.72 and 0.84 of the height, with a little
                // under two waves across the 64 columns.
                const float hill = 0.78f + 0.06f * std::sin(static_cast<float>(x) * 0.18f);
                // The green darkens with depth below the crest. In the last row under the lowest
                // crest, t is (1 - 0.72) * 4 = 1.12, slightly past the darker green, which is
                // still a valid colour.
                if (v > hill) c = Mix(Color(0.25f, 0.62f, 0.35f, 1.0f), Color(0.12f, 0.40f, 0.22f, 1.0f), (v - hill) * 4.0f);
                Put(*t, x, y, c);
            }
        return Sprite::FromTexture(t);
    }();
    return sprite;
}

// A faceted gem: a diamond with a lit upper half, drawn white and tinted by the image colour.
SpritePtr GemSprite() {
    static SpritePtr sprite = [] {
        auto t = std::make_shared<Texture>(96, 96);
        t->name = "AdCreativeGem";
        // The middle of 96 pixels numbered 0 to 95 lies between pixels 47 and 48; a whole number
        // here would make the gem lopsided.
        const float c = 47.5f;
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x) {
                const float dx = (static_cast<float>(x) - c) / 46.0f, dy = (static_cast<float>(y) - c) / 46.0f;
                // The sum of the two distances is constant along a diamond, so d is 0 at the
                // centre and 1 on the edge.
                const float d = std::abs(dx) + std::abs(dy);
                if (d > 1.0f) {
                    Put(*t, x, y, Color::Clear());
                    continue;
                }
                // One brightness per quadrant makes the facets: brightest at the upper left,
                // darkest at the lower right.
                float light = dy < 0.0f ? (dx < 0.0f ? 1.0f : 0.85f) : (dx < 0.0f ? 0.7f : 0.55f);
                if (d > 0.9f) light = 1.0f;  // a bright rim
                // Softens the edge: alpha rises from 0 to 1 as d falls from 1 to 0.975, which is
                // about one pixel (0.025 * 46 = 1.15).
                const float alpha = std::clamp((1.0f - d) * 40.0f, 0.0f, 1.0f);
                Put(*t, x, y, Color(light, light, light, alpha));
            }
        return Sprite::FromTexture(t);
    }();
    return sprite;
}

Image& GemImage(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size,
                Color color) {
    Image& gem = *Box(name, parent, anchor, offset, {size, size}).gameObject().AddComponent<Image>();
    gem.sprite = GemSprite();
    gem.color = color;
    // Gems are decoration; as raycast targets they would swallow presses meant for the button they
    // lie on, such as the banner strip.
    gem.raycastTarget = false;
    return gem;
}

// The spelling of the format in the impression JSON. Listeners read these strings, so changing one
// changes the data they receive.
std::string FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    return "?";
}

}  // namespace

LocalMediationNetwork* LocalMediationNetwork::Instance() {
    return Live().Get();
}

// Creates the canvas, attaches the network and makes it the one Instance returns. The seed fixes
// the sequence of random draws.
LocalMediationNetwork& LocalMediationNetwork::Install(AdNetworkSettings settings, uint64_t seed) {
    Canvas& canvas = RootCanvas(ObjectName, SortingOrder, true);
    auto& network = *canvas.gameObject().AddComponent<LocalMediationNetwork>();
    network.settings = std::move(settings);
    network.rng_ = seed;
    // Indexing creates the unit entries; ids missing from this table are later answered as
    // invalid. The three ids must differ, because a repeated id would share one entry and keep
    // only the format assigned last.
    network.units_[network.settings.bannerUnit].format = AdFormat::Banner;
    network.units_[network.settings.interstitialUnit].format = AdFormat::Interstitial;
    network.units_[network.settings.rewardedUnit].format = AdFormat::Rewarded;
    Live() = &network;
    return network;
}

void LocalMediationNetwork::OnDestroy() {
    // Cleared only if it still points here, so destroying an older network does not unregister one
    // installed after it.
    if (Live().Get() == this) Live().Reset();
    // If the network goes away while an ad or the debugger is open, nobody else would restore the
    // time scale and the game would stay frozen.
    if (gameSuspended_) Time::SetTimeScale(savedTimeScale_);
}

// Keeps the top 53 bits and divides by 2^53, giving a double from 0 up to but not including 1. So
// a fill of 1 always passes the test in FinishLoad and a fill of 0 never does.
double LocalMediationNetwork::Draw() {
    return static_cast<double>(SplitMix(rng_) >> 11) * (1.0 / 9007199254740992.0);
}

// Queues an event on the network's own clock. Even with 0 seconds it does not run inside this
// call, but when Update next gets to it, so callers are never called back before their own call
// returns.
void LocalMediationNetwork::After(double seconds, std::function<void()> fire) {
    pending_.push_back({clock_ + seconds, std::move(fire)});
}

// Calls nothing when no handlers were registered for the format. The handlers inside the set are
// optional too, which is why each lambda tests its own before calling it.
void LocalMediationNetwork::Emit(AdFormat format, const std::function<void(AdEvents&)>& call) {
    auto it = events_.find(format);
    if (it != events_.end()) call(it->second);
}

LocalMediationNetwork::Unit* LocalMediationNetwork::FindUnit(const std::string& unitId) {
    auto it = units_.find(unitId);
    return it == units_.end() ? nullptr : &it->second;
}

const LocalMediationNetwork::Unit* LocalMediationNetwork::FindUnit(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it == units_.end() ? nullptr : &it->second;
}

const AdNetworkSettings::Format& LocalMediationNetwork::FormatSettings(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return settings.banner;
        case AdFormat::Interstitial:
            return settings.interstitial;
        case AdFormat::Rewarded:
            return settings.rewarded;
    }
    // Reached only for a value outside the enumeration; it gives the caller a valid reference all
    // the same.
    return settings.interstitial;
}

// ---- start-up and user ----

void LocalMediationNetwork::SetSdkKey(const std::string& sdkKey) {
    // The key is compared once, inside Initialize, so it has to be set before that call; setting
    // it later does not change the verdict.
    sdkKey_ = sdkKey;
}

// A repeated call, during or after start-up, is ignored and its callback is not called. A wrong
// key does not stop initialisation: the callback still comes, and each Load then fails with
// InvalidAdUnit.
void LocalMediationNetwork::Initialize(std::function<void(ConsentDialogState)> onInitialized) {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    // The key itself is never logged.
    keyMatches_ = !sdkKey_.empty() && sdkKey_ == settings.sdkKey;
    if (!keyMatches_) Log::Error("AdNetwork: the SDK key does not match this network's; no ad will load");
    Ref<LocalMediationNetwork> self = this;
    After(settings.initLatency, [self, onInitialized = std::move(onInitialized)] {
        // Queued callbacks hold a Ref and test it first, because the network may be destroyed
        // before they come due.
        if (!self) return;
        self->initialized_ = true;
        self->initializing_ = false;
        const std::string& region = self->settings.region;
        // "consent" means the dialog applies and "none" that it does not; any other text is
        // reported as Unknown.
        const ConsentDialogState state = region == "consent" ? ConsentDialogState::Applies
                                         : region == "none"  ? ConsentDialogState::DoesNotApply
                                                             : ConsentDialogState::Unknown;
        Log::Info("AdNetwork: initialised (consent region: {})", region);
        if (onInitialized) onInitialized(state);
    });
}

void LocalMediationNetwork::SetHasUserConsent(bool consent) {
    // Until this is called the value is unset, which the debugger shows as "not set", distinct
    // from "refused".
    consent_ = consent;
}

void LocalMediationNetwork::SetUserId(const std::string& userId) {
    // The debugger tells only whether an id is set, not the id itself.
    userId_ = userId;
}

void LocalMediationNetwork::SetEvents(AdFormat format, AdEvents events) {
    // Replaces the whole handler set of that format; handlers left empty in the new set are no
    // longer called.
    events_[format] = std::move(events);
}

void LocalMediationNetwork::SetImpressionListener(std::function<void(const std::string& json)> listener) {
    impressionListener_ = std::move(listener);
}

// ---- loading ----

void LocalMediationNetwork::Load(const std::string& unitId) {
    // Answers come later through the handlers of the unit's format. A unit that is not Idle gets
    // no new request and no extra event.
    Unit* unit = FindUnit(unitId);
    Ref<LocalMediationNetwork> self = this;
    if (!unit || !keyMatches_ || !initialized_) {
        // An unknown unit or a wrong key takes precedence over missing initialisation, since
        // waiting would not cure either of them.
        const int code = !unit || !keyMatches_ ? AdError::InvalidAdUnit : AdError::NotInitialized;
        bool known = unit != nullptr;
        // An unknown id has no format of its own, so its failure goes to the interstitial
        // handlers.
        const AdFormat format = known ? unit->format : AdFormat::Interstitial;
        // A unit this network does not serve is answered like a failed load, on a later frame.
        After(0.0, [self, unitId, code, format] {
            if (self) self->Emit(format, [&](AdEvents& e) { if (e.loadFailed) e.loadFailed(unitId, code); });
        });
        return;
    }
    if (unit->status != UnitStatus::Idle) return;  // already loading, loaded or on screen
    // Set before the event is queued, so a second Load during the delay stops at the Idle test
    // above.
    unit->status = UnitStatus::Loading;
    After(FormatSettings(unit->format).latency, [self, unitId] {
        if (self) self->FinishLoad(unitId);
    });
}

void LocalMediationNetwork::FinishLoad(const std::string& unitId) {
    Unit* unit = FindUnit(unitId);
    // Only a unit still Loading is settled. UpdateBanner may queue a second finish while one is
    // already waiting; the first to run settles the unit and the other ends here.
    if (!unit || unit->status != UnitStatus::Loading) return;
    int error = 0;
    // Connectivity is tested first, so an offline attempt uses up no random draw.
    if (!Reachability::IsReachable())
        error = AdError::NoNetwork;
    else if (Draw() >= FormatSettings(unit->format).fill)
        error = AdError::NoFill;
    if (error != 0) {
        // Status and error are stored before the handlers run, so a handler may call Load again at
        // once. For banners, the non-zero lastError is also what makes UpdateBanner schedule a
        // retry.
        unit->status = UnitStatus::Idle;
        unit->lastError = error;
        Emit(unit->format, [&](AdEvents& e) { if (e.loadFailed) e.loadFailed(unitId, error); });
        return;
    }
    unit->status = UnitStatus::Ready;
    unit->lastError = 0;
    // The source and revenue are fixed when the ad loads, so GetAdInfo and the impression report
    // the same figures.
    unit->info = DrawDemand(unitId, unit->format);
    // A banner has no Show step that reports an impression, so it is reported here on each load,
    // and the refresh timer starts again. Full-screen ads report theirs in Show.
    if (unit->format == AdFormat::Banner) {
        if (bannerSponsor_) bannerSponsor_->text = Say("adnetwork.sponsor", unit->info.networkName);
        bannerRefreshIn_ = settings.bannerRefresh;
        FireImpression(unit->info);
    }
    Emit(unit->format, [&](AdEvents& e) { if (e.loaded) e.loaded(unitId); });
}

// Picks a demand source in proportion to its weight and prices one impression. The settings must
// list at least one source, because the first is taken as the default.
AdInfo LocalMediationNetwork::DrawDemand(const std::string& unitId, AdFormat format) {
    float total = 0.0f;
    for (const auto& source : settings.demandSources) total += source.weight;
    // With weights 50, 30 and 20 and a draw of 0.6, pick starts at 60: it is not below 50, so 10
    // remains, which is below 30, and the second source wins. The default covers rounding that
    // leaves pick past the last source.
    double pick = Draw() * total;
    const AdNetworkSettings::DemandSource* chosen = &settings.demandSources.front();
    for (const auto& source : settings.demandSources) {
        if (pick < source.weight) {
            chosen = &source;
            break;
        }
        pick -= source.weight;
    }
    AdInfo info;
    info.unitId = unitId;
    info.format = format;
    info.networkName = chosen->name;
    // eCPM is the price of a thousand impressions, so it is divided by 1000 and then varied by a
    // factor from 0.8 to 1.2. An eCPM of 10 gives between 0.008 and 0.012.
    info.revenue = chosen->ecpm / 1000.0 * (0.8 + 0.4 * Draw());
    return info;
}

// Sends the listener one JSON object as text. The country comes from the settings, the rest from
// the ad; without a listener nothing is built.
void LocalMediationNetwork::FireImpression(const AdInfo& info) {
    if (!impressionListener_) return;
    nlohmann::json payload = {{"revenue", info.revenue},  {"network", info.networkName},
                              {"unit", info.unitId},      {"format", FormatName(info.format)},
                              {"placement", info.placement}, {"country", settings.country}};
    impressionListener_(payload.dump());
}

bool LocalMediationNetwork::IsReady(const std::string& unitId) const {
    const Unit* unit = FindUnit(unitId);
    return unit && unit->status == UnitStatus::Ready;
}

std::optional<AdInfo> LocalMediationNetwork::GetAdInfo(const std::string& unitId) const {
    const Unit* unit = FindUnit(unitId);
    // The info describes an ad only while one is loaded or on screen; in other states it would be
    // left over from the previous ad.
    if (!unit || (unit->status != UnitStatus::Ready && unit->status != UnitStatus::Showing)) return std::nullopt;
    return unit->info;
}

bool LocalMediationNetwork::IsTablet() const {
    // The setting decides when it is "yes" or "no"; any other text means the screen is measured.
    if (settings.tablet == "yes") return true;
    if (settings.tablet == "no") return false;
    const float dpi = Screen::dpi();
    const float w = static_cast<float>(Screen::width()) / dpi, h = static_cast<float>(Screen::height()) / dpi;
    const int longer = std::max(Screen::width(), Screen::height());
    // Kept at 1 or more so that the integer division below cannot divide by zero.
    const int shorter = std::max(1, std::min(Screen::width(), Screen::height()));
    // Needs a diagonal above 6.5 inches and sides in a ratio below 2. At 264 dpi, 2048 x 1536 is
    // about 9.7 inches with ratio 1, a tablet; 2340 x 1080 has ratio 2 and is not, whatever its
    // size.
    return std::sqrt(w * w + h * h) > 6.5f && longer / shorter < 2;
}

// ---- full-screen ads ----

std::optional<AdFormat> LocalMediationNetwork::FullscreenFormat() const {
    if (!fullscreen_.root) return std::nullopt;
    return fullscreen_.format;
}

void LocalMediationNetwork::Show(const std::string& unitId) {
    // Shows a loaded interstitial or rewarded ad. An unknown or banner unit is ignored without an
    // event; other refusals reach displayFailed through the queue, after this call has returned.
    Unit* unit = FindUnit(unitId);
    if (!unit || unit->format == AdFormat::Banner) return;
    const AdFormat format = unit->format;
    Ref<LocalMediationNetwork> self = this;
    auto failDisplay = [&](int code) {
        After(0.0, [self, unitId, format, code] {
            if (self) self->Emit(format, [&](AdEvents& e) { if (e.displayFailed) e.displayFailed(unitId, code); });
        });
    };
    // Tested before the unit's status, so an ad refused because another overlay is open stays
    // Ready and can be shown later.
    if (IsShowingFullscreen() || debugger_) return failDisplay(AdError::FullscreenAlreadyShowing);
    if (unit->status != UnitStatus::Ready) return failDisplay(AdError::NotReady);
    // A creative that cannot be drawn spends the loaded ad and is reported, never shown half-built.
    const bool drawFails = failNextCreative_ || Draw() < settings.displayFailure;
    failNextCreative_ = false;
    unit->status = UnitStatus::Idle;
    if (!drawFails) {
        try {
            BuildFullscreen(unitId, format, unit->info);
        } catch (const std::exception& e) {
            Log::Error("AdNetwork: the creative failed to draw: {}", e.what());
            // BuildFullscreen stores the root before it adds anything else, so an exception
            // part-way still leaves a handle to remove the half-built tree.
            if (fullscreen_.root) DestroyImmediate(fullscreen_.root.Get());
            fullscreen_ = {};
        }
    }
    // Both kinds of failure meet here: a drawn failure built nothing, and an exception had its
    // tree removed above. The game has not been suspended yet, so there is nothing to undo.
    if (!fullscreen_.root) {
        Log::Warning("AdNetwork: {} ad failed to display", ToString(format));
        return failDisplay(AdError::CreativeFailedToDraw);
    }
    // The state is complete and the game stopped before any listener hears of the ad, so a handler
    // that asks or closes it finds it consistent.
    unit->status = UnitStatus::Showing;
    SuspendGame();
    FireImpression(unit->info);
    Emit(format, [&](AdEvents& e) { if (e.displayed) e.displayed(unitId); });
}

// Builds the ad's object tree and records in fullscreen_ the parts that UpdateFullscreen,
// PressClose and CloseFullscreen work on later.
void LocalMediationNetwork::BuildFullscreen(const std::string& unitId, AdFormat format, const AdInfo& info) {
    GameObject& root = Fill("Fullscreen", transform()).gameObject();
    // Starts from an empty record, so elapsed time, the granted flag and animated pieces of the
    // previous ad do not carry over.
    fullscreen_ = {};
    fullscreen_.root = &root;
    fullscreen_.unitId = unitId;
    fullscreen_.format = format;
    Solid("Backdrop", root.transform(), Color(0.05f, 0.03f, 0.10f, 1.0f));  // takes every press under the ad
    GameObject& creative = Fill("Creative", root.transform()).gameObject();
    BuildCreative(creative.transform(), info, fullscreen_.pieces, false);

    Image& badge = Rounded("AdBadge", root.transform(), {0.0f, 1.0f}, {110.0f, -90.0f}, {130.0f, 64.0f},
                           Color(1.0f, 0.85f, 0.2f, 1.0f), 16);
    Label("Text", badge.transform(), Say("adnetwork.badge"), 40, Color(0.1f, 0.1f, 0.1f, 1.0f))
        .raycastTarget = false;

    Button& close =
        MakeButton("CloseButton", root.transform(), {1.0f, 1.0f}, {-100.0f, -100.0f}, {120.0f, 120.0f},
                   Say("adnetwork.close_mark"), Color(0.0f, 0.0f, 0.0f, 0.55f), 60);
    Ref<LocalMediationNetwork> self = this;
    close.onClick.AddListener([self] {
        if (self) self->PressClose();
    });
    fullscreen_.closeButton = &close.gameObject();

    // A rewarded ad has its close button from the start, but pressing it early opens the
    // confirmation built here. An interstitial has no question; its button is held back until
    // closeDelay has passed.
    if (format == AdFormat::Rewarded) {
        Image& pill = Rounded("Countdown", root.transform(), {0.5f, 1.0f}, {0.0f, -100.0f}, {560.0f, 100.0f},
                              Color(0.0f, 0.0f, 0.0f, 0.6f), 50);
        fullscreen_.countdown = &Label("Text", pill.transform(), "", 44, Color::White());
        Image& bar = *Box("Progress", root.transform(), {0.5f, 0.0f}, {0.0f, 24.0f}, {1080.0f, 16.0f})
                          .gameObject()
                          .AddComponent<Image>();
        bar.color = Color(1.0f, 0.85f, 0.2f, 1.0f);
        bar.type = Image::Type::Filled;
        bar.fillMethod = Image::FillMethod::Horizontal;
        bar.SetFillAmount(0.0f);
        bar.raycastTarget = false;
        fullscreen_.progress = &bar;

        // Built now but left inactive; PressClose only switches it on.
        GameObject& confirm = Fill("Confirm", root.transform()).gameObject();
        Solid("Dim", confirm.transform(), Color(0.0f, 0.0f, 0.0f, 0.6f));
        Image& panel = Rounded("Panel", confirm.transform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 560.0f},
                               Color::White(), 48);
        Box("Question", panel.transform(), {0.5f, 1.0f}, {0.0f, -150.0f}, {780.0f, 220.0f});
        Label("Text", *panel.transform().Find("Question"), Say("adnetwork.confirm.question"), 56,
              Color(0.15f, 0.1f, 0.25f, 1.0f))
            .raycastTarget = false;
        Button& closeAnyway =
            MakeButton("CloseAnyway", confirm.transform(), {0.5f, 0.5f}, {-210.0f, -120.0f}, {360.0f, 130.0f},
                       Say("adnetwork.confirm.close"), Color(0.55f, 0.55f, 0.6f, 1.0f), 48);
        Button& resume =
            MakeButton("Resume", confirm.transform(), {0.5f, 0.5f}, {210.0f, -120.0f}, {360.0f, 130.0f},
                       Say("adnetwork.confirm.resume"), Color(0.2f, 0.75f, 0.4f, 1.0f), 48);
        // Closes without granting: the reward is given solely by UpdateFullscreen when the video
        // reaches its end.
        closeAnyway.onClick.AddListener([self] {
            if (self) self->CloseFullscreen();
        });
        resume.onClick.AddListener([self] {
            if (!self || !self->fullscreen_.confirm) return;
            // Clearing the flag lets the elapsed time run on from where the question stopped it.
            self->fullscreen_.confirmOpen = false;
            self->fullscreen_.confirm->SetActive(false);
        });
        confirm.SetActive(false);
        fullscreen_.confirm = &confirm;
    } else {
        close.gameObject().SetActive(settings.closeDelay <= 0.0f);
    }
    // A step of zero seconds fills in the countdown and progress bar, so the first frame does not
    // show them empty.
    UpdateFullscreen(0.0);
}

void LocalMediationNetwork::BuildCreative(Transform& parent, const AdInfo& info, std::vector<Piece>& pieces,
                                          bool compact) {
    Image& sky = Solid("Sky", parent, Color::White());
    sky.sprite = SkySprite();
    sky.raycastTarget = false;
    // The compact layout is the banner's: three gems, title and play mark in one row. It returns
    // before the install button, since CreateBanner makes the whole strip clickable.
    if (compact) {
        for (int i = 0; i < 3; ++i) {
            Image& gem = GemImage("Gem" + std::to_string(i), parent, {0.0f, 0.5f},
                                  {70.0f + 90.0f * static_cast<float>(i), 0.0f}, 80.0f, GemColors[i]);
            // The phase grows by 0.9 from gem to gem, so they bob one after another rather than in
            // step.
            pieces.push_back({&gem.rectTransform(), gem.rectTransform().anchoredPosition, 0.9f * static_cast<float>(i),
                              10.0f, 3.0f, 0.0f, 0.0f});
        }
        Box("Title", parent, {0.5f, 0.5f}, {10.0f, 0.0f}, {420.0f, 120.0f});
        Label("Text", *parent.Find("Title"), Say("adnetwork.game"), 40, Color::White()).raycastTarget = false;
        Image& play = Rounded("Play", parent, {1.0f, 0.5f}, {-120.0f, 0.0f}, {200.0f, 90.0f},
                              Color(0.2f, 0.8f, 0.35f, 1.0f), 40, 4);
        Label("Text", play.transform(), Say("adnetwork.play"), 40, Color::White()).raycastTarget = false;
        pieces.push_back({&play.rectTransform(), play.rectTransform().anchoredPosition, 0.0f, 0.0f, 4.0f, 0.0f, 0.06f});
        return;
    }
    // Gems rain and bob over the hills; a sun turns behind the title; the install button pulses.
    Image& sun = *Box("Sun", parent, {0.5f, 0.72f}, {0.0f, 0.0f}, {520.0f, 520.0f}).gameObject().AddComponent<Image>();
    sun.sprite = UiSprites::Circle(256, Color(1.0f, 0.92f, 0.55f, 0.85f));
    sun.raycastTarget = false;
    pieces.push_back({&sun.rectTransform(), sun.rectTransform().anchoredPosition, 0.0f, 0.0f, 1.2f, 0.0f, 0.05f});
    for (int i = 0; i < 9; ++i) {
        // Nine gems in columns 100 apart, over four rows and in three sizes. Gem 5 sits at x =
        // 100, in row 25 % 4 = 1 and so y = -120, with size 110 + 60 = 170 and the second colour.
        const float x = -400.0f + 100.0f * static_cast<float>(i);
        const float y = -260.0f + 140.0f * static_cast<float>((i * 5) % 4);
        const float size = 110.0f + 30.0f * static_cast<float>(i % 3);
        Image& gem = GemImage("Gem" + std::to_string(i), parent, {0.5f, 0.45f}, {x, y}, size, GemColors[i % 4]);
        // Speed, height and direction of swing depend on the index, so the gems do not visibly
        // move as one block.
        pieces.push_back({&gem.rectTransform(), {x, y}, 0.7f * static_cast<float>(i), 26.0f + 6.0f * static_cast<float>(i % 3),
                          1.6f + 0.2f * static_cast<float>(i % 4), i % 2 ? 25.0f : -25.0f, 0.0f});
    }
    Box("Title", parent, {0.5f, 0.72f}, {0.0f, 0.0f}, {960.0f, 300.0f});
    Label("Text", *parent.Find("Title"), Say("adnetwork.game"), 110, Color::White()).raycastTarget = false;
    Box("Tagline", parent, {0.5f, 0.62f}, {0.0f, 0.0f}, {960.0f, 100.0f});
    Label("Text", *parent.Find("Tagline"), Say("adnetwork.tagline"), 48, Color(1.0f, 1.0f, 1.0f, 0.9f), false)
        .raycastTarget = false;
    Button& install = MakeButton("Install", parent, {0.5f, 0.16f}, {0.0f, 0.0f}, {620.0f, 170.0f},
                                 Say("adnetwork.install"), Color(0.2f, 0.8f, 0.35f, 1.0f), 72);
    RectTransform& installRect = RectTransform::Require(install.gameObject());
    pieces.push_back({&installRect, installRect.anchoredPosition, 0.0f, 0.0f, 3.0f, 0.0f, 0.05f});
    Ref<LocalMediationNetwork> self = this;
    // Copied for the click handler, because info is a reference into the unit, whose contents
    // change with the next load.
    const AdFormat format = info.format;
    const std::string unitId = info.unitId;
    // A click is only reported; the ad stays open and its timing goes on. Each press reports
    // again.
    install.onClick.AddListener([self, format, unitId] {
        if (self) self->Emit(format, [&](AdEvents& e) { if (e.clicked) e.clicked(unitId); });
    });
    Box("Sponsor", parent, {0.5f, 0.06f}, {0.0f, 0.0f}, {960.0f, 80.0f});
    Label("Text", *parent.Find("Sponsor"), Say("adnetwork.served_by", info.networkName), 36,
          Color(1.0f, 1.0f, 1.0f, 0.75f), false)
        .raycastTarget = false;
}

// Places each piece as a function of t and its base position rather than moving it by steps, so
// nothing drifts and a stopped t freezes the picture.
void LocalMediationNetwork::AnimatePieces(std::vector<Piece>& pieces, double t) {
    for (Piece& p : pieces) {
        if (!p.rect) continue;
        const float s = static_cast<float>(t) * p.speed + p.phase;
        p.rect->anchoredPosition = p.base + glm::vec2(0.0f, p.amplitude * std::sin(s));
        // Spin is the widest angle in degrees, swung back and forth, not a full turn. A piece with
        // zero spin or pulse keeps the rotation or scale it already has.
        if (p.spin != 0.0f)
            p.rect->transform().localRotation =
                glm::angleAxis(glm::radians(p.spin * std::sin(s * 0.7f)), glm::vec3(0.0f, 0.0f, 1.0f));
        // A pulse of 0.05 makes the scale swing between 0.95 and 1.05.
        if (p.pulse != 0.0f) p.rect->transform().localScale = glm::vec3(1.0f + p.pulse * std::sin(s));
    }
}

void LocalMediationNetwork::UpdateFullscreen(double dt) {
    if (!fullscreen_.root) return;
    // Time stands still while the question is open, which holds the countdown, the reward and the
    // animation together.
    if (!fullscreen_.confirmOpen) fullscreen_.elapsed += dt;
    AnimatePieces(fullscreen_.pieces, fullscreen_.elapsed);
    const double length = settings.videoLength;
    if (fullscreen_.format == AdFormat::Interstitial) {
        // The button is switched on once the delay has passed; repeating this on later frames
        // changes nothing.
        if (fullscreen_.closeButton && fullscreen_.elapsed >= settings.closeDelay)
            fullscreen_.closeButton->SetActive(true);
        return;
    }
    if (fullscreen_.progress)
        fullscreen_.progress->SetFillAmount(static_cast<float>(std::min(1.0, fullscreen_.elapsed / length)));
    if (!fullscreen_.granted && fullscreen_.elapsed >= length) {
        // Set before the handler runs, so the reward is given once per ad even if the handler
        // leads back here.
        fullscreen_.granted = true;
        // Copied because the handler may close the ad, which empties fullscreen_. The countdown
        // test that follows then finds nothing to update.
        const std::string unitId = fullscreen_.unitId;
        Emit(AdFormat::Rewarded, [&](AdEvents& e) { if (e.rewardReceived) e.rewardReceived(unitId); });
    }
    if (fullscreen_.countdown) {
        // Rounded up, so the last second reads 1 rather than 0: a 15 second video at 14.2 seconds
        // has 0.8 left and shows 1.
        const int left = static_cast<int>(std::ceil(std::max(0.0, length - fullscreen_.elapsed)));
        fullscreen_.countdown->text = fullscreen_.granted ? Say("adnetwork.reward_granted")
                                                          : Say("adnetwork.reward_in", std::to_string(left));
    }
}

// An interstitial, or a video whose reward has been granted, closes at once.
void LocalMediationNetwork::PressClose() {
    if (!fullscreen_.root) return;
    // Leaving a video before its end asks first; the countdown waits for the answer.
    if (fullscreen_.format == AdFormat::Rewarded && !fullscreen_.granted && fullscreen_.confirm) {
        fullscreen_.confirmOpen = true;
        fullscreen_.confirm->SetActive(true);
        return;
    }
    CloseFullscreen();
}

void LocalMediationNetwork::CloseFullscreen() {
    if (!fullscreen_.root) return;
    // Unit id and format are copied first, because the record is emptied before the handlers need
    // them.
    const std::string unitId = fullscreen_.unitId;
    const AdFormat format = fullscreen_.format;
    Destroy(fullscreen_.root.Get());
    fullscreen_ = {};
    // Back to Idle, since the ad is used up; the unit needs a new Load before it can be shown
    // again.
    if (Unit* unit = FindUnit(unitId)) unit->status = UnitStatus::Idle;
    ResumeGame();
    // Comes last, with the record empty and the game running, so a handler may load or show the
    // next ad from here.
    Emit(format, [&](AdEvents& e) { if (e.hidden) e.hidden(unitId); });
}

// The ad activity takes the foreground: the game hears it lose focus and pause, and its clock stops.
void LocalMediationNetwork::SuspendGame() {
    // The guard protects savedTimeScale_: a second call would save the 0 set by the first, and the
    // game would never start again.
    if (gameSuspended_) return;
    gameSuspended_ = true;
    savedTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
    World::Current().SendApplicationFocus(false);
    World::Current().SendApplicationPause(true);
}

// Mirrors SuspendGame in reverse order, pause before focus. It does nothing if the game was not
// suspended, so the game hears each pair once.
void LocalMediationNetwork::ResumeGame() {
    if (!gameSuspended_) return;
    gameSuspended_ = false;
    Time::SetTimeScale(savedTimeScale_);
    World::Current().SendApplicationPause(false);
    World::Current().SendApplicationFocus(true);
}

// ---- banner ----

void LocalMediationNetwork::CreateBanner(const std::string& unitId, BannerPosition position) {
    Unit* unit = FindUnit(unitId);
    // There is one banner at a time: a second call is ignored, even with another position.
    if (!unit || unit->format != AdFormat::Banner || banner_) return;
    bannerUnit_ = unitId;
    // Used for both anchor and pivot: at 0 the banner's lower edge rests on the bottom of the
    // screen, at 1 its upper edge on the top, so it lies fully inside either way.
    const float y = position == BannerPosition::BottomCenter ? 0.0f : 1.0f;
    RectTransform& rect = Box("Banner", transform(), {0.5f, y}, {0.0f, 0.0f}, {1080.0f, 150.0f});
    rect.pivot = {0.5f, y};
    Image& background = *rect.gameObject().AddComponent<Image>();
    background.color = Color::Black();
    background.raycastTarget = false;
    Image& strip = Rounded("Strip", rect.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 136.0f},
                           Color(0.36f, 0.20f, 0.78f, 1.0f), 20, 4);
    // The empty network name does not appear, because the compact creative shows no "served by"
    // line; the sponsor label below gets its text in FinishLoad.
    BuildCreative(strip.transform(), AdInfo{unitId, AdFormat::Banner, "", 0.0, ""}, bannerPieces_, true);
    Button& tap = *strip.gameObject().AddComponent<Button>();
    Ref<LocalMediationNetwork> self = this;
    tap.onClick.AddListener([self, unitId] {
        if (self) self->Emit(AdFormat::Banner, [&](AdEvents& e) { if (e.clicked) e.clicked(unitId); });
    });
    Box("Sponsor", strip.transform(), {1.0f, 1.0f}, {-120.0f, -16.0f}, {220.0f, 28.0f});
    bannerSponsor_ = &Label("Text", *strip.transform().Find("Sponsor"), Say("adnetwork.badge"), 22,
                            Color(1, 1, 1, 0.8f), false);
    bannerSponsor_->raycastTarget = false;
    // Hidden until it is both wanted and loaded; UpdateBanner decides that each frame.
    rect.gameObject().SetActive(false);
    banner_ = &rect.gameObject();
    unit->status = UnitStatus::Idle;
    // Initialisation must have finished by now. A load refused for that reason leaves lastError at
    // 0, so the retry in UpdateBanner would not start.
    Load(unitId);
}

void LocalMediationNetwork::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    if (unitId != bannerUnit_ || !banner_) return;
    if (auto* image = banner_->GetComponent<Image>()) image->color = color;
}

void LocalMediationNetwork::ShowBanner(const std::string& unitId) {
    if (unitId != bannerUnit_ || !banner_) return;
    // Only notes the wish, so it may be called before the ad has loaded; UpdateBanner then shows
    // the banner when it is ready.
    bannerWanted_ = true;
}

void LocalMediationNetwork::HideBanner(const std::string& unitId) {
    if (unitId != bannerUnit_ || !banner_) return;
    // Hides the banner at the next update. Refreshing goes on meanwhile, so a later ShowBanner
    // finds a recent ad.
    bannerWanted_ = false;
}

bool LocalMediationNetwork::IsBannerVisible() const {
    // Reports what the last update applied, so it trails ShowBanner and HideBanner until the next
    // frame.
    return banner_ && banner_->activeSelf();
}

// Brings the banner object in line with the wish and the load status, then runs the timer that
// reloads it.
void LocalMediationNetwork::UpdateBanner(double dt) {
    if (!banner_) return;
    const Unit* unit = FindUnit(bannerUnit_);
    const bool loaded = unit && unit->status == UnitStatus::Ready;
    // A unit that is reloading is not Ready, so the banner disappears for the banner latency, and
    // after a failed reload until a retry succeeds.
    const bool visible = bannerWanted_ && loaded;
    if (banner_->activeSelf() != visible) banner_->SetActive(visible);
    if (visible) AnimatePieces(bannerPieces_, clock_);
    // A loaded banner refreshes itself now and then; a failed one tries again after the same wait.
    if (bannerRefreshIn_ > 0.0) {
        bannerRefreshIn_ -= dt;
        if (bannerRefreshIn_ <= 0.0) {
            // A shown banner is replaced and a failed one loads again; one still loading is left to finish.
            Unit* u = FindUnit(bannerUnit_);
            // Set directly rather than through Load, which would ignore a unit that is Ready.
            if (u && (u->status == UnitStatus::Ready || u->status == UnitStatus::Idle)) u->status = UnitStatus::Loading;
            Ref<LocalMediationNetwork> self = this;
            const std::string unitId = bannerUnit_;
            After(settings.banner.latency, [self, unitId] {
                if (self) self->FinishLoad(unitId);
            });
        }
    } else if (unit && unit->status == UnitStatus::Idle && unit->lastError != 0) {
        bannerRefreshIn_ = settings.bannerRefresh;
        // Clearing the error arms the timer once per failure; the debugger then lists the unit as
        // "idle" instead of "failed".
        FindUnit(bannerUnit_)->lastError = 0;
    }
}

// ---- debugger ----

void LocalMediationNetwork::ShowMediationDebugger() {
    // Builds a page of status lines from the values of this moment; they are not updated while it
    // stays open.
    if (debugger_) return;
    GameObject& root = Fill("Debugger", transform()).gameObject();
    Solid("Backdrop", root.transform(), Color(0.93f, 0.94f, 0.97f, 1.0f));
    Image& header = Rounded("Header", root.transform(), {0.5f, 1.0f}, {0.0f, -110.0f}, {1040.0f, 160.0f},
                            Color(0.10f, 0.45f, 0.85f, 1.0f), 24);
    Label("Text", header.transform(), "Mediation Debugger", 60, Color::White()).raycastTarget = false;

    auto unitLine = [&](const std::string& title, const std::string& unitId) {
        const Unit* unit = FindUnit(unitId);
        std::string status = "not requested";
        if (unit) {
            switch (unit->status) {
                case UnitStatus::Idle:
                    status = unit->lastError ? "failed (" + std::to_string(unit->lastError) + ")" : "idle";
                    break;
                case UnitStatus::Loading:
                    status = "loading";
                    break;
                case UnitStatus::Ready:
                    status = "ready, " + unit->info.networkName;
                    break;
                case UnitStatus::Showing:
                    status = "showing";
                    break;
            }
        }
        return title + "  " + unitId + "  -  " + status;
    };
    // Rounds to whole percent: 0.85 becomes "85%".
    auto pct = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; };
    // The SDK key and the user id are described by their state alone; their text does not appear
    // on screen.
    std::vector<std::string> lines{
        std::string("SDK key: ") + (sdkKey_.empty() ? "missing" : keyMatches_ ? "set, valid" : "set, not valid"),
        std::string("Initialised: ") + (initialized_ ? "yes" : "no") + "    Consent region: " + settings.region,
        std::string("User consent: ") + (!consent_ ? "not set" : *consent_ ? "granted" : "refused"),
        std::string("User id: ") + (userId_.empty() ? "not set" : "set"),
        std::string("Internet: ") + (Reachability::IsReachable() ? "reachable" : "offline"),
        "",
        "AD UNITS",
        unitLine("Banner", settings.bannerUnit),
        unitLine("Interstitial", settings.interstitialUnit),
        unitLine("Rewarded", settings.rewardedUnit),
        "",
        "DEMAND",
        "Fill: banner " + pct(settings.banner.fill) + ", interstitial " + pct(settings.interstitial.fill) +
            ", rewarded " + pct(settings.rewarded.fill),
        "Display failures: " + pct(settings.displayFailure),
    };
    for (const auto& source : settings.demandSources) {
        // Works in whole cents and prints the two decimals as separate digits, so a zero is kept:
        // 12.05 becomes 1205 and prints as "12", ".", "0", "5".
        const long cents = std::lround(source.ecpm * 100.0f);
        lines.push_back("  " + source.name + "  weight " + std::to_string(static_cast<int>(source.weight)) +
                        "  eCPM $" + std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) +
                        std::to_string(cents % 10));
    }
    float y = -260.0f;
    int n = 0;
    for (const std::string& line : lines) {
        // The running number gives each row its own name, so the Find below returns the row just
        // made and not an earlier one.
        Box("Line" + std::to_string(n++), root.transform(), {0.5f, 1.0f}, {0.0f, y}, {980.0f, 70.0f});
        Text& text = Label("Text", *root.transform().Find("Line" + std::to_string(n - 1)), line, 36,
                           Color(0.12f, 0.12f, 0.2f, 1.0f), line == "AD UNITS" || line == "DEMAND",
                           TextAnchor::MiddleLeft);
        text.raycastTarget = false;
        // Rows are 70 high and 76 apart, which leaves a gap of 6.
        y -= 76.0f;
    }
    Button& close = MakeButton("CloseButton", root.transform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 140.0f},
                               "CLOSE", Color(0.10f, 0.45f, 0.85f, 1.0f), 52);
    Ref<LocalMediationNetwork> self = this;
    close.onClick.AddListener([self] {
        if (self) self->CloseDebugger();
    });
    debugger_ = &root;
    // Shares the suspension with full-screen ads; if an ad has already stopped the game, this call
    // does nothing.
    SuspendGame();
}

void LocalMediationNetwork::CloseDebugger() {
    if (!debugger_) return;
    Destroy(debugger_.Get());
    debugger_ = nullptr;
    // With an ad still open beneath the debugger the game stays stopped, and closing that ad
    // resumes it.
    if (!fullscreen_.root) ResumeGame();
}

// ---- frame ----

void LocalMediationNetwork::Update() {
    // Unscaled time, because SuspendGame sets the time scale to 0; with scaled time an open ad
    // would never count down or offer its close button.
    const double dt = Time::unscaledDeltaTime();
    clock_ += dt;
    // Due events in the order they were scheduled; an event may schedule more.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].at <= clock_) {
            // The event is taken out of the queue before it runs: it may add events, and a growing
            // vector would move the function while it executes. After the erase, i already points
            // at the next event, so it is not advanced.
            std::function<void()> fire = std::move(pending_[i].fire);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            fire();
        } else {
            ++i;
        }
    }
    // Runs after the events, so an ad or banner that has just loaded is reflected in the same
    // frame.
    UpdateFullscreen(dt);
    UpdateBanner(dt);
}

}  // namespace Engine::Services
