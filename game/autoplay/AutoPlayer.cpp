/*
 * Plays the game by itself through injected pointer and text input. Update runs a chain of
 * handlers, ads first and ordinary screen buttons last, and the first to return true ends the
 * frame. Handlers find their targets by scene path, check that they can be tapped, let a randomly
 * drawn time pass and call Press, whose pointer-down is released by the following Update. Plans
 * and timers live in members between frames. One of them, offerHold_, is shared: ads and taken
 * offers set it, and while it runs, offers, the shop and the screen buttons wait.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>

#include "game/choice/SelectCombinOption.h"
#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabSO.h"
#include "sdk/core/Tavik.h"
#include "platform/app/GameDriverUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalMediationNetwork.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace Core::AutoPlay {

using Engine::Random;

namespace {

// An empty name, which VariationShown gives when there is no sprite to read, passes neither this
// test nor LooksWrong.
bool LooksGood(const std::string& variation) {
    return !variation.empty() && variation.find("wrong") == std::string::npos;
}

bool LooksWrong(const std::string& variation) {
    return variation.find("wrong") != std::string::npos;
}

// A slot drawn uniformly from those whose name passes `test`; any slot when none does.
int DrawSlot(const std::vector<std::string>& names, bool (*test)(const std::string&)) {
    // For names {"a", "b_wrong", "c"} and LooksGood, fitting is {0, 2}; a drawn index of 1 then
    // means slot 2, not slot 1.
    std::vector<int> fitting;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (test(names[static_cast<size_t>(i)])) fitting.push_back(i);
    if (fitting.empty()) return Random::RangeExclusive(0, static_cast<int>(names.size()));
    return fitting[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(fitting.size())))];
}

// Reads the slot from the sprite its image shows now; a missing object, component, image or sprite
// gives an empty name rather than a fault.
std::string VariationShown(int slot) {
    Engine::GameObject* option = Engine::World::Current().FindGameObject(AutoPlayer::OptionPath(slot));
    auto* component = option ? option->GetComponent<Ui::SelectCombinOption>() : nullptr;
    if (!component || !component->image || !component->image->sprite) return "";
    return component->image->sprite->name;
}

const char* PlanName(AutoPlayer::ChoicePlan plan) {
    switch (plan) {
        case AutoPlayer::ChoicePlan::GoodPick:
            return "good pick";
        case AutoPlayer::ChoicePlan::WrongPick:
            return "wrong pick";
        case AutoPlayer::ChoicePlan::ChangeOfMind:
            return "change of mind";
        case AutoPlayer::ChoicePlan::NoPick:
            return "no pick";
        case AutoPlayer::ChoicePlan::AnyPick:
            return "any pick";
    }
    return "?";
}

}  // namespace

namespace {

// Paths made from a number, kept once made: the bot asks for the same few every frame, and Find knows a
// path it has seen by its address.
template <typename Make>
const std::string& Numbered(std::unordered_map<int, std::string>& made, int number, Make&& make) {
    // try_emplace leaves an existing entry alone, so make runs once per number. An unordered_map
    // keeps its elements in place when it grows, so references returned earlier stay valid.
    auto [it, fresh] = made.try_emplace(number);
    if (fresh) it->second = make();
    return it->second;
}

}  // namespace

// The table is a function static, so the returned string, and the character address Find uses as
// its key, last for the rest of the run.
const std::string& AutoPlayer::StarPath(int rate) {
    static std::unordered_map<int, std::string> made;
    return Numbered(made, rate, [&] {
        return std::string(ReviewPath) + "/Panel/StarPage/Stars/Star" + std::to_string(rate);
    });
}

const std::string& AutoPlayer::OptionPath(int slot) {
    static std::unordered_map<int, std::string> made;
    return Numbered(made, slot,
                    [&] { return std::string(ChoicePanelPath) + "/Option" + std::to_string(slot); });
}

// Order is priority: UpdateScreens takes the first path that is tappable and not refused. The
// login sheet's buttons therefore come before those of the login screen that is also listed.
const std::vector<std::string>& AutoPlayer::ScreenButtonPaths() {
    // Declines, for the offers the bot does not take (or whose video never came).
    static const std::vector<std::string> paths{
        "FacebookLoginSheet/Sheet/ContinueButton",
        "FacebookLoginSheet/Sheet/CancelButton",
        "Canvas/FacebookLoginUi/Container/LoginButton",
        "Canvas/FacebookLoginUi/Container/ExitButton",
        "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier/BottomButtons/NoThanksButton",
        "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier/BottomButtons/ContinueButton",
        "Canvas/LevelFinishUI/Screen/Failed/RewardedButtonGroup/ButtonContainer/NoThanksButton",
        "Canvas/LevelFinishUI/Screen/Failed/TryAgainButton",
        "Canvas/ConceptUnlockUi/LayoutA/RewardedButtonGroup/ButtonContainer/NoThanksButton",
        "Canvas/ConceptUnlockUi/LayoutA/NextButton",
        "Canvas/ConceptUnlockUi/LayoutB/RewardedButtonGroup/ButtonContainer/NoThanksButton",
        "Canvas/ConceptUnlockUi/LayoutB/NextButton",
        "Canvas/SpeechSelectionUi/Panel/Speech0",  // a revenge round starts once the taunt is answered
        // A kept rare item opens the shop on it, the first time with its instruction over it.
        "Canvas/Shop/Instruction/Panel/OkButton",
        "Canvas/Shop/BackButton",
        "Canvas/MainMenu/TapToStart",
    };
    return paths;
}

void AutoPlayer::Update() {
    // The release goes to the stored point, even if the button has moved or gone since. Nothing
    // else runs in this frame, so a second tap cannot start while the pointer is down.
    if (holding_) {
        Engine::Input::InjectPointer(holdPoint_, false);
        holding_ = false;
        return;
    }
    // Ads run on their own clock: a full-screen ad stops the game's.
    if (UpdateAds(Engine::Time::unscaledDeltaTime())) return;
    const float dt = Engine::Time::deltaTime();
    // The order matters. Offers come before the plain screens, whose list holds the matching
    // decline buttons, and the shop comes before them because they would press TapToStart and
    // leave the menu.
    if (UpdateChoice(dt)) return;
    if (UpdatePrompts(dt)) return;
    if (UpdateRareOffer(dt)) return;
    if (UpdateOffers(dt)) return;
    if (useShop && UpdateShop(dt)) return;
    UpdateScreens(dt);
}

// ---- ads ----

namespace {

constexpr const char* ConsentTogglePath = "GdprUi/VerticalPanel/Panel/Toggle";
constexpr const char* ConsentAcceptPath = "GdprUi/VerticalPanel/Panel/AcceptButton";

}  // namespace

// The first undecided path that is tappable is considered first. UpdateRareOffer runs earlier in
// the chain, so the rare item's button gets its turn here when the lose button cannot be tapped.
const std::vector<std::string>& AutoPlayer::RewardedOfferPaths() {
    static const std::vector<std::string> paths{
        "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier/Container/RewardedButton",
        "Canvas/LevelFinishUI/Screen/Failed/RewardedButtonGroup/ButtonContainer/RevengeButton",
        "Canvas/ConceptUnlockUi/LayoutA/RewardedButtonGroup/ButtonContainer/UnlockButton",
        "Canvas/ConceptUnlockUi/LayoutB/RewardedButtonGroup/ButtonContainer/UnlockButton",
        "Canvas/RareItemUI/RewardedButtonGroup/KeepButton",
    };
    return paths;
}

bool AutoPlayer::UpdateAds(float dt) {
    using Network = Engine::Services::LocalMediationNetwork;
    // The consent dialog: checked or not, drawn from the seed, then accepted.
    if (Tappable(ConsentAcceptPath)) {
        // The answer is drawn once per opening of the dialog; the flag is cleared below as soon as
        // the accept button is no longer tappable.
        if (!consentPlanned_) {
            consentPlanned_ = true;
            // True means the toggle needs no tap, either because it was tapped already or because
            // the answer is no.
            consentToggled_ = !Random::Chance(0.5f);  // nothing to tick when the answer is no
            consentWait_ = Random::Range(MinScreenReaction, MaxScreenReaction);
            Engine::Log::Info("AutoPlay: consent dialog, answering {}", consentToggled_ ? "no" : "yes");
        }
        consentWait_ -= dt;
        if (consentWait_ > 0.0f) return true;
        // Drawn again because a yes takes two taps: the toggle after the first wait, the accept
        // button after this one.
        consentWait_ = Random::Range(MinScreenReaction, MaxScreenReaction);
        if (!consentToggled_) {
            Press(ConsentTogglePath);
            consentToggled_ = true;
        } else {
            Press(ConsentAcceptPath);
        }
        return true;
    }
    consentPlanned_ = false;
    if (Tappable(Network::DebuggerClosePath)) {
        Press(Network::DebuggerClosePath);
        return true;
    }
    return UpdateFullscreenAd(dt);
}

bool AutoPlayer::UpdateFullscreenAd(float dt) {
    using Network = Engine::Services::LocalMediationNetwork;
    Network* network = Network::Instance();
    if (!network || !network->IsShowingFullscreen()) {
        // With no ad on screen the plan is dropped, so the next ad draws its own.
        adPlanned_ = false;
        return false;
    }
    // UpdateOffers does not run while an ad is up, so the hold stands still. Raising it here
    // leaves at least AfterVideo to wait once the ad has gone; max keeps a longer remainder as it
    // is.
    offerHold_ = std::max(offerHold_, AfterVideo);
    const bool rewarded = network->FullscreenFormat() == Engine::Services::AdFormat::Rewarded;
    if (!adPlanned_) {
        adPlanned_ = true;
        // An interstitial always counts as watched. The random draw happens for a rewarded video
        // in Mixed mode alone, where about six in ten are watched to the end.
        adWatch_ = !rewarded || adMode == AdPlayMode::Watch ||
                   (adMode == AdPlayMode::Mixed && Random::Chance(0.6f));
        // Closing early happens a few seconds in; closing an interstitial a moment after its button shows.
        adWait_ = adWatch_ ? Random::Range(MinScreenReaction, MaxScreenReaction) : Random::Range(2.0f, 6.0f);
        if (rewarded) Engine::Log::Info("AutoPlay: rewarded video, {}", adWatch_ ? "watching" : "closing early");
    }
    // While the confirmation is open the ad's own close button is left alone; the dialog's close
    // button is pressed without a reaction time.
    if (network->IsConfirmOpen()) {
        if (Tappable(Network::ConfirmClosePath)) Press(Network::ConfirmClosePath);
        return true;
    }
    // A watched video is not closed before its reward is granted, since closing sooner would lose
    // it. An early close skips this check.
    if (rewarded && adWatch_ && !network->IsRewardGranted()) return true;
    if (!Tappable(Network::CloseButtonPath)) return true;
    // The wait runs down only while the close button is tappable, so a drawn 2 to 6 seconds starts
    // when the button can be used, not when the ad opens.
    adWait_ -= dt;
    if (adWait_ > 0.0f) return true;
    Press(Network::CloseButtonPath);
    // If the ad is still up after the press, the next try comes after a new reaction time instead
    // of on the next free frame.
    adWait_ = Random::Range(MinScreenReaction, MaxScreenReaction);
    return true;
}

bool AutoPlayer::UpdateOffers(float dt) {
    // A taken offer waits for its video (or for the bot's patience) before anything else is pressed.
    if (offerHold_ > 0.0f) {
        offerHold_ -= dt;
        return true;
    }
    std::string offer;
    // The loop runs through the whole list even after finding an offer, because the paths that are
    // not tappable must have their old decisions erased.
    for (const std::string& path : RewardedOfferPaths()) {
        if (!Tappable(path)) {
            if (!offerDecided_.empty())
                offerDecided_.erase(path);  // a new opening of this offer is a new decision
            continue;
        }
        if (!offerDecided_.contains(path) && offer.empty()) offer = path;
    }
    if (offer.empty()) {
        pendingOffer_.clear();
        return false;
    }
    // A different offer restarts the reaction time; the frame that first sees it only draws the
    // wait.
    if (offer != pendingOffer_) {
        pendingOffer_ = offer;
        offerWait_ = Random::Range(MinScreenReaction, MaxScreenReaction);
        return true;
    }
    offerWait_ -= dt;
    if (offerWait_ > 0.0f) return true;
    const bool take = adMode != AdPlayMode::Mixed || Random::Chance(0.6f);
    // Recorded for taken offers too: if the button is still there when the hold ends, it is not
    // pressed again, and UpdateScreens may press the decline button.
    offerDecided_[offer] = take;
    pendingOffer_.clear();
    if (!take) return false;  // declined: the screen's own decline button is pressed next
    Press(offer);
    // Keeps the bot from pressing on while the video loads. If none appears, the hold runs out and
    // play goes on.
    offerHold_ = OfferPatience;
    return true;
}

Engine::GameObject* AutoPlayer::Find(std::string_view path) {
    // Two caches: recent_ goes by the address of the characters and saves hashing the text, found_
    // goes by the text itself. An address can come to hold another path, as when shopSteps_ is
    // refilled, so the stored key is compared before it is used.
    RecentLookup& recent = recent_[path.data()];
    if (!recent.key || *recent.key != path) {
        auto it = found_.try_emplace(std::string(path)).first;
        // These pointers are kept across later insertions, so found_ has to be a container that
        // never moves its elements.
        recent = {&it->first, &it->second};
    }
    Found& found = *recent.found;
    // A screen the scene lacks is looked for again now and then, not every frame.
    if (!found.object && Engine::Time::frameCount() >= found.nextLookup) {
        found.object = Engine::World::Current().FindGameObject(path);
        found.nextLookup = Engine::Time::frameCount() + LookupInterval;
    }
    return found.object.Get();
}

// Judges the object's own state: active, opaque enough and in a group that takes input. It may
// still lie under something else, which Tappable finds out with its probe.
bool AutoPlayer::Shown(std::string_view path) {
    Engine::GameObject* object = Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    const Engine::CanvasGroupState group = Engine::CanvasGroup::Effective(*object);
    return group.alpha >= VisibleAlpha && group.interactable && group.blocksRaycasts;
}

bool AutoPlayer::Tappable(std::string_view path) {
    // The cheap look first: most frames nothing the bot knows is on screen, and a raycast costs.
    return Shown(path) && Engine::ProbePress(Engine::World::Current(), std::string(path)).problem.empty();
}

// One option is enough to count as open. The strict form asks that it can be tapped, the loose
// form only that it is shown, so a panel briefly covered is not taken for closed.
bool AutoPlayer::PanelOpen(bool pressable) {
    for (int slot = 0; slot < OptionCount; ++slot)
        if (pressable ? Tappable(OptionPath(slot)) : Shown(OptionPath(slot))) return true;
    return false;
}

// Does nothing when the target cannot be located, and the caller is not told. Callers that step
// through a plan therefore check Tappable first, or they would count a tap that never happened.
void AutoPlayer::Press(const std::string& path) {
    const Engine::UiPressPoint point = Engine::LocatePress(Engine::World::Current(), path);
    if (!point.problem.empty()) return;
    Engine::Input::InjectPointer(point.centre, true);
    // Tells the next Update to let go; without it the pointer would stay down.
    holding_ = true;
    holdPoint_ = point.centre;
    idle_ = 0.0f;
    ++tapsMade_;
    Engine::Log::Info("AutoPlay: tap {} (frame {})", path, Engine::Time::frameCount());
}

// ---- the choice panel ----

bool AutoPlayer::UpdateChoice(float dt) {
    // A new opening must be pressable; one already being answered only has to stay up.
    const bool open = PanelOpen(!inChoice_ && !awaitingClose_);
    // The panel can stay on screen after the last tap. Until it has closed it must not be taken
    // for a new choice.
    if (awaitingClose_) {
        if (!open) awaitingClose_ = false;
        return open;
    }
    if (!inChoice_) {
        if (!open) return false;
        BeginChoice();
    } else if (!open) {
        // It closed before the plan was through (it ran out of time); the next opening is a new choice.
        inChoice_ = false;
        return false;
    }
    // Starts at zero in BeginChoice; the steps' times are measured on this clock, not from the
    // previous tap.
    choiceClock_ += dt;
    // One tap at a time; a target not pressable yet (the apply button fading in) is tried again next frame.
    if (nextStep_ < steps_.size() && choiceClock_ >= steps_[nextStep_].at &&
        Tappable(steps_[nextStep_].path)) {
        Press(steps_[nextStep_].path);
        ++nextStep_;
    }
    // A no-pick plan has no steps and arrives here on the frame it was made. It counts as
    // answered, and the bot then waits for the panel to close. A panel that closes before the plan
    // is through is not counted.
    if (nextStep_ >= steps_.size()) {
        inChoice_ = false;
        awaitingClose_ = true;
        ++choicesAnswered_;
    }
    return true;
}

void AutoPlayer::BeginChoice() {
    std::vector<std::string> names;
    for (int slot = 0; slot < OptionCount; ++slot) names.push_back(VariationShown(slot));
    const ChoicePlan plan = PlanFor();

    std::vector<std::string> taps;
    switch (plan) {
        case ChoicePlan::GoodPick:
            taps = {OptionPath(DrawSlot(names, LooksGood)), ApplyButtonPath};
            break;
        case ChoicePlan::WrongPick:
            taps = {OptionPath(DrawSlot(names, LooksWrong)), ApplyButtonPath};
            break;
        case ChoicePlan::ChangeOfMind: {
            const int first = Random::RangeExclusive(0, OptionCount);
            // Adding 1 to OptionCount - 1 and wrapping round never gives the first slot again.
            // With three options, first 2 and an offset of 2 give (2 + 2) % 3 = 1.
            const int second = (first + Random::RangeInclusive(1, OptionCount - 1)) % OptionCount;
            taps = {OptionPath(first), OptionPath(second), ApplyButtonPath};
            break;
        }
        case ChoicePlan::AnyPick:
            taps = {OptionPath(Random::RangeExclusive(0, OptionCount)), ApplyButtonPath};
            break;
        case ChoicePlan::NoPick:
            break;
    }

    // Each tap after its own reaction time, leaving room for the ones still to come.
    steps_.clear();
    float at = 0.0f;
    for (size_t i = 0; i < taps.size(); ++i) {
        // Reserves a minimum reaction for each later tap. If the deadline were 5, the minimum 1
        // and the maximum 4, the first of three taps would be drawn from 1 to 5 - 0 - 2 = 3. The
        // clamp needs MinReaction to be no greater than MaxReaction.
        const float later = static_cast<float>(taps.size() - 1 - i) * MinReaction;
        const float longest = std::clamp(ChoiceDeadline - at - later, MinReaction, MaxReaction);
        // The times add up, so the steps are in rising order, as UpdateChoice expects when it
        // looks at the next one alone.
        at += Random::Range(MinReaction, longest);
        steps_.push_back({at, taps[i]});
    }
    nextStep_ = 0;
    choiceClock_ = 0.0f;
    inChoice_ = true;
    // Reads three names, so OptionCount must not drop below three.
    Engine::Log::Info("AutoPlay: choice among {}, {}, {}: {}", names[0], names[1], names[2], PlanName(plan));
}

AutoPlayer::ChoicePlan AutoPlayer::PlanFor() const {
    switch (mode) {
        case AutoPlayMode::Good:
            return ChoicePlan::GoodPick;
        case AutoPlayMode::Bad:
            return ChoicePlan::WrongPick;
        case AutoPlayMode::Random:
            return ChoicePlan::AnyPick;
        case AutoPlayMode::Timeout:
            return ChoicePlan::NoPick;
        case AutoPlayMode::Mixed:
            // The draw gives 0 to 3 and is cast straight to the enum, so the order of ChoicePlan
            // decides which plans Mixed can produce.
            return static_cast<ChoicePlan>(Random::RangeExclusive(0, 4));
    }
    return ChoicePlan::NoPick;
}

// ---- the other screens ----

const std::vector<AutoPlayer::TwoWayPrompt>& AutoPlayer::TwoWayPrompts() {
    // Both paths of a pair must be spelled as in ScreenButtonPaths, since Refused compares the
    // text.
    static const std::vector<TwoWayPrompt> prompts{
        {"Canvas/FacebookLoginUi/Container/LoginButton", "Canvas/FacebookLoginUi/Container/ExitButton"},
        {"FacebookLoginSheet/Sheet/ContinueButton", "FacebookLoginSheet/Sheet/CancelButton"},
    };
    return prompts;
}

bool AutoPlayer::Refused(const std::string& path) {
    for (const TwoWayPrompt& prompt : TwoWayPrompts()) {
        if (path != prompt.accept && path != prompt.refuse) continue;
        // With neither button shown the prompt is over, so its answer is forgotten and the next
        // opening draws a new one.
        if (!Shown(prompt.accept) && !Shown(prompt.refuse)) {
            if (!promptAccepts_.empty()) promptAccepts_.erase(std::string(prompt.accept));
            return true;
        }
        // The answer is stored under the accept path and drawn once, at even odds. Asking again
        // for either button finds the same answer, so the bot does not waver between them from
        // frame to frame.
        auto [it, fresh] = promptAccepts_.try_emplace(std::string(prompt.accept), false);
        if (fresh) it->second = Random::RangeExclusive(0, 2) == 0;
        // With a stored yes, the accept path gives true != true, not refused, and the refuse path
        // gives true != false, refused. A stored no swaps the two.
        return it->second != (path == prompt.accept);
    }
    return false;
}

void AutoPlayer::UpdateScreens(float dt) {
    std::string candidate;
    for (const std::string& path : ScreenButtonPaths())
        if (!Refused(path) && Tappable(path)) {
            candidate = path;
            break;
        }
    if (candidate.empty()) {
        pendingScreen_.clear();
        // True only on the frame that crosses the limit, so one idle spell is reported once; a
        // press or a new candidate sets idle_ back to zero.
        const bool report = idle_ < IdleReport && idle_ + dt >= IdleReport;
        idle_ += dt;
        if (report) {
            Engine::Log::Warning("AutoPlay: nothing to press for {:.0f} s", IdleReport);
            // What keeps the buttons it knows from a press, for whoever reads the log.
            for (const std::string& path : ScreenButtonPaths())
                if (Engine::GameObject* object = Find(path); object && object->activeInHierarchy())
                    Engine::Log::Warning("AutoPlay:   {}: {}", path,
                                         Shown(path) ? Engine::ProbePress(Engine::World::Current(), path).problem
                                                     : std::string("faded or not taking input"));
        }
        return;
    }
    PressAfterReaction(candidate, dt);
}

// Must be called every frame with the same path until it presses. A changed path starts a new
// wait, and the first call for a path only draws it. UpdatePrompts and UpdateScreens share this
// state.
void AutoPlayer::PressAfterReaction(const std::string& path, float dt) {
    idle_ = 0.0f;
    if (path != pendingScreen_) {
        pendingScreen_ = path;
        screenWait_ = Random::Range(MinScreenReaction, MaxScreenReaction);
        return;
    }
    screenWait_ -= dt;
    if (screenWait_ > 0.0f) return;
    Press(path);
    // Cleared so that a button still up after the tap gets a fresh reaction time before it is
    // tapped again.
    pendingScreen_.clear();
}

// ---- the shop ----

std::string AutoPlayer::TopButtonPath(int tab) {
    return "Canvas/Shop/TopButtons/TopButton" + std::to_string(tab);
}

std::string AutoPlayer::CellPath(int tab, int index) {
    return "Canvas/Shop/Background/Pages/Tab" + std::to_string(tab) + "/Grid/Element" + std::to_string(index);
}

std::string AutoPlayer::TakeOffPath(int tab) {
    return "Canvas/Shop/Background/Pages/Tab" + std::to_string(tab) + "/Grid/TakeOff";
}

// Waits like PressAfterReaction but with its own state, and returns true on the frame of the
// press, which lets the caller advance its plan or set a hold.
bool AutoPlayer::PressShopTap(const std::string& path, float dt) {
    if (reactingTo_ != path) {
        reactingTo_ = path;
        reaction_ = Random::Range(MinScreenReaction, MaxScreenReaction);
        return false;
    }
    reaction_ -= dt;
    if (reaction_ > 0.0f) return false;
    Press(path);
    reactingTo_.clear();
    return true;
}

bool AutoPlayer::UpdateRareOffer(float dt) {
    // A person keeps the rare item only when the video is there to watch.
    if (offerHold_ > 0.0f || !Tappable(RareLosePath)) return false;
    TavikSdk::Api::Tavik* tavik = TavikSdk::Api::Tavik::Instance();
    // Judged afresh each frame: if the video becomes ready or is lost during the wait, the path
    // changes and the reaction starts over. The ad mode plays no part here.
    const bool keep = tavik && tavik->IsRewardedReady() && Tappable(RareKeepPath);
    const std::string path = keep ? RareKeepPath : RareLosePath;
    // A kept item waits for its video like any taken offer.
    if (PressShopTap(path, dt) && keep) offerHold_ = OfferPatience;
    return true;
}

// True when at least one gem tab still has something to unlock and the player's gems cover its
// random-unlock price; having exactly the price is enough.
bool AutoPlayer::ShopWorthAVisit() const {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    const Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    const Ui::ShopUIController* shop = canvases ? canvases->shopUIController.Get() : nullptr;
    if (!data || !shop) return false;
    for (int t = 0; t < static_cast<int>(shop->tabs.size()); ++t)
        if (shop->tabs[static_cast<size_t>(t)]->costType == CostType::withGem && shop->IsThereAvailableElement(t) &&
            data->Player().gemCount >= shop->RandomUnlockPrice(t))
            return true;
    return false;
}

void AutoPlayer::PlanShopVisit() {
    shopSteps_.clear();
    const Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    const Ui::ShopUIController* shop = canvases ? canvases->shopUIController.Get() : nullptr;
    if (shop)
        for (int t = 0; t < static_cast<int>(shop->tabs.size()); ++t) {
            // The same test as ShopWorthAVisit, made again because a plan is also drawn for a shop
            // that was already open, without that check.
            const Models::TabSO& tab = *shop->tabs[static_cast<size_t>(t)];
            const Managers::DataManager* data = Managers::DataManager::Instance();
            if (tab.costType != CostType::withGem || !shop->IsThereAvailableElement(t) || !data ||
                data->Player().gemCount < shop->RandomUnlockPrice(t))
                continue;
            shopSteps_.push_back(TopButtonPath(t));
            shopSteps_.push_back(RandomUnlockPath);
            // One purchase a visit: the first tab that qualifies is used and later ones are not
            // looked at.
            break;
        }
    // Now and then it also tries on something it owns of the other kind: an effect on or off, or all off.
    if (shop && shop->tabs.size() > 1 && Random::Range(0.0f, 1.0f) < 0.5f) {
        std::vector<std::string> owned;
        const Models::TabSO& effects = *shop->tabs[1];
        for (size_t i = 0; i < effects.tabElements.size(); ++i)
            if (effects.tabElements[i]->IsOpened()) owned.push_back(CellPath(1, static_cast<int>(i)));
        // Taking off is one more entry in the draw: with three opened effects it is chosen one
        // time in four.
        if (effects.useTakeOffElement) owned.push_back(TakeOffPath(1));
        if (!owned.empty()) {
            shopSteps_.push_back(TopButtonPath(1));
            shopSteps_.push_back(owned[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(owned.size())))]);
        }
    }
    // Always the last step, even when nothing is bought, so that each plan ends by leaving the
    // shop.
    shopSteps_.push_back(ShopBackPath);
    nextShopStep_ = 0;
    shopIdle_ = 0.0f;
}

bool AutoPlayer::UpdateShop(float dt) {
    const Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
    const Ui::ShopUIController* shop = canvases ? canvases->shopUIController.Get() : nullptr;
    if (!shop) return false;
    if (!inShop_) {
        // Only from the main menu, and only with something to buy.
        if (shop->IsShopOpen()) {
            // The shop was opened by something other than the bot's tap on the shop button, so the
            // visit is planned here.
            inShop_ = true;
            PlanShopVisit();
            return true;
        }
        // Both menu buttons must be tappable, which keeps the visit to an uncovered main menu.
        // Returning false leaves the frame to UpdateScreens, which can then start the level.
        if (!Tappable(ShopButtonPath) || !Tappable("Canvas/MainMenu/TapToStart") || !ShopWorthAVisit()) return false;
        if (PressShopTap(ShopButtonPath, dt)) {
            inShop_ = true;
            PlanShopVisit();
        }
        return true;
    }
    // Also reached when the bot's tap has not opened the shop yet. The visit is then dropped, and
    // a new plan is made once the shop is open.
    if (!shop->IsShopOpen()) {
        inShop_ = false;
        return false;
    }
    // The instruction goes first, and the planned steps do not advance until it is gone.
    if (Tappable(InstructionOkPath)) {
        PressShopTap(InstructionOkPath, dt);
        return true;
    }
    // Nothing is pressed while a selection is running. With all steps done the frame is still
    // claimed, so no other handler taps in the shop before it closes.
    if (shop->IsSelecting() || nextShopStep_ >= shopSteps_.size()) return true;
    const std::string& step = shopSteps_[nextShopStep_];
    if (Tappable(step)) {
        shopIdle_ = 0.0f;
        if (PressShopTap(step, dt)) ++nextShopStep_;
        return true;
    }
    // A step that does not come up (a button that stays blocked) is skipped rather than waited on.
    shopIdle_ += dt;
    // The time is reset whenever the step is tappable, so this means more than five seconds
    // without a break.
    if (shopIdle_ > 5.0f) {
        Engine::Log::Warning("AutoPlay: {} did not come up in the shop; skipped", step);
        ++nextShopStep_;
        shopIdle_ = 0.0f;
    }
    return true;
}

// ---- the SDK's prompts: every one is answered, the way a player would ----

bool AutoPlayer::UpdatePrompts(float dt) {
    // Once the prompt can no longer be found its answer is dropped, so that the next one is
    // decided anew. The comma puts both resets under the if.
    if (!Find(ReviewPath)) reviewRate_ = 0, opinionTyped_ = false;
    if (!Find(PromoNoThanksPath)) promoAnswer_ = 0;

    std::string candidate;
    if (Tappable(StarPath(1))) {
        if (reviewRate_ == 0) {
            // Drawn once and kept, since 0 means undecided; drawing each frame would change the
            // target and restart the reaction time over and over.
            reviewRate_ = Random::RangeInclusive(1, 5);
            Engine::Log::Info("AutoPlay: the review gets {} stars", reviewRate_);
        }
        candidate = StarPath(reviewRate_);
    } else if (Tappable(OpinionFieldPath)) {
        Engine::GameObject* object = Find(OpinionFieldPath);
        auto* field = object ? object->GetComponent<Engine::InputField>() : nullptr;
        if (!field) return false;
        // Over several frames these branches run from the bottom up: tap the box for focus, type,
        // wait for the text to arrive, then tap send.
        if (!field->text().empty()) {
            candidate = OpinionSendPath;
        } else if (opinionTyped_) {
            return true;  // the typed text reaches the box on the next frame
        } else if (!field->isFocused()) {
            candidate = OpinionFieldPath;
        } else {
            // Typed in one go, once the box has the caret.
            static const char* const opinions[] = {"More beach outfits please!", "Love the judges, harder levels?",
                                                   "The shop needs more shoes."};
            // The upper bound must match the number of texts in the array, as it is excluded from
            // the draw.
            Engine::Input::InjectText(opinions[Random::RangeExclusive(0, 3)]);
            // Prevents the text from being typed twice while the box still reads as empty.
            opinionTyped_ = true;
            idle_ = 0.0f;
            return true;
        }
    } else if (Tappable(PromoNoThanksPath)) {
        // 0 is undecided, 1 plays the promoted game and 2 declines; the answer holds until the
        // promo can no longer be found.
        if (promoAnswer_ == 0) promoAnswer_ = Random::Value() < PromoPlayChance ? 1 : 2;
        candidate = promoAnswer_ == 1 ? PromoPlayNowPath : PromoNoThanksPath;
    } else if (Tappable(AttContinuePath)) {
        candidate = AttContinuePath;
    }
    if (candidate.empty()) return false;
    PressAfterReaction(candidate, dt);
    return true;
}

}  // namespace Core::AutoPlay
