#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/autoplay/AdPlayMode.h"
#include "game/autoplay/AutoPlayMode.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Core::AutoPlay {

// Plays the game like a person with a finger: looks at the screen each frame, and presses what a player
// would press — tap to start, the choice panel's options and apply button, the level-end buttons, the
// closing button of an offer — through the event system, after a human reaction time. Nothing on screen
// that it knows how to press means it waits; it never calls a button's handler itself.
class AutoPlayer : public Engine::Component {
public:
    static constexpr const char* ChoicePanelPath = "Canvas/SelectCombinUI";
    static constexpr const char* ApplyButtonPath = "Canvas/SelectCombinUI/ApplyButton";
    static constexpr int OptionCount = 3;
    // Reaction before each tap on the choice panel.
    static constexpr float MinReaction = 0.4f;
    static constexpr float MaxReaction = 2.5f;
    // The last tap of a choice lands this long after the panel took input, well inside its 6.5 s countdown.
    static constexpr float ChoiceDeadline = 5.5f;
    // Reaction before pressing a button of the other screens.
    static constexpr float MinScreenReaction = 0.3f;
    static constexpr float MaxScreenReaction = 1.0f;
    // Nothing to press for this long is worth a line in the log: a screen the bot does not know may block.
    static constexpr float IdleReport = 60.0f;
    // A button fading in counts as seen from this alpha on.
    static constexpr float VisibleAlpha = 0.5f;

    // The SDK's prompts, as they show on screen.
    static constexpr const char* ReviewPath = "ReviewUi(Clone)";
    static constexpr const char* OpinionFieldPath = "ReviewUi(Clone)/Panel/OpinionPage/InputField";
    static constexpr const char* OpinionSendPath = "ReviewUi(Clone)/Panel/OpinionPage/SendButton";
    static constexpr const char* PromoNoThanksPath = "CrossPromoInterstitialUi(Clone)/Container/NoThanksButton";
    static constexpr const char* PromoPlayNowPath = "CrossPromoInterstitialUi(Clone)/Container/PlayNowButton";
    static constexpr const char* AttContinuePath = "AppTrackingTransparencyUi(Clone)/Panel/ContinueButton";
    // How often the bot follows the cross-promotion instead of declining it.
    static constexpr float PromoPlayChance = 0.25f;
    static const std::string& StarPath(int rate);

    // Mixed draws among the first four.
    enum class ChoicePlan { GoodPick, WrongPick, ChangeOfMind, NoPick, AnyPick };

    AutoPlayMode mode = AutoPlayMode::Good;
    // Whether the bot spends its gems in the shop (and dresses there) or never opens it.
    bool useShop = true;

    static constexpr const char* ShopButtonPath = "Canvas/MainMenu/ShopButton";
    static constexpr const char* ShopBackPath = "Canvas/Shop/BackButton";
    static constexpr const char* RandomUnlockPath = "Canvas/Shop/BottomButtons/RandomButton";
    static constexpr const char* InstructionOkPath = "Canvas/Shop/Instruction/Panel/OkButton";
    static constexpr const char* RareKeepPath = "Canvas/RareItemUI/RewardedButtonGroup/KeepButton";
    static constexpr const char* RareLosePath = "Canvas/RareItemUI/RewardedButtonGroup/LoseItButton";
    static std::string TopButtonPath(int tab);
    static std::string CellPath(int tab, int index);
    static std::string TakeOffPath(int tab);
    AdPlayMode adMode = AdPlayMode::Mixed;

    // Offers the bot may take: each rewarded button and the decline beside it.
    static const std::vector<std::string>& RewardedOfferPaths();
    // How long a taken offer may wait for its video before the bot gives up and declines.
    static constexpr float OfferPatience = 8.0f;
    // After a video closes, the screen gets this long to show the reward before the bot looks again.
    static constexpr float AfterVideo = 1.5f;

    void Update() override;

    static const std::string& OptionPath(int slot);
    // The screen buttons the bot presses when they show, most urgent first.
    static const std::vector<std::string>& ScreenButtonPaths();

    // Prompts with two answers, accept first: the bot draws one answer from the seed when the prompt shows.
    struct TwoWayPrompt {
        std::string_view accept;
        std::string_view refuse;
    };
    static const std::vector<TwoWayPrompt>& TwoWayPrompts();

    int choicesAnswered() const { return choicesAnswered_; }
    int tapsMade() const { return tapsMade_; }

private:
    // ---- ads: the consent dialog, full-screen ads, the debugger, rewarded offers ----
    bool UpdateAds(float dt);
    bool UpdateFullscreenAd(float dt);
    bool UpdateOffers(float dt);

    struct Step {
        float at = 0.0f;  // seconds after the panel took input
        std::string path;
    };

    // True while the choice panel has the bot's attention.
    bool UpdateChoice(float dt);
    void BeginChoice();
    ChoicePlan PlanFor() const;
    void UpdateScreens(float dt);
    // True while the shop has the bot's attention: going in, buying, dressing, leaving.
    bool UpdateShop(float dt);
    bool ShopWorthAVisit() const;
    void PlanShopVisit();
    // The rare item offer: kept only when a video could play.
    bool UpdateRareOffer(float dt);
    // One tap after a screen reaction; true once it was made.
    bool PressShopTap(const std::string& path, float dt);
    // True while a prompt of the SDK has the bot's attention.
    bool UpdatePrompts(float dt);
    // Presses `path` once the reaction time for it has passed.
    void PressAfterReaction(const std::string& path, float dt);
    // The answer of a two-way prompt the bot did not draw.
    bool Refused(const std::string& path);
    // The panel shows its options and takes input; `pressable` also asks that nothing covers them.
    bool PanelOpen(bool pressable);
    // On screen, faded in and taking input, as far as the element's own groups tell.
    bool Shown(std::string_view path);
    // Shown, and a press there now would reach it: nothing on top of it.
    bool Tappable(std::string_view path);
    Engine::GameObject* Find(std::string_view path);
    void Press(const std::string& path);

    struct Found {
        Engine::Ref<Engine::GameObject> object;
        int64_t nextLookup = 0;  // frame
    };
    static constexpr int64_t LookupInterval = 30;
    std::unordered_map<std::string, Found> found_;
    // Most questions come with the same strings (the bot's constants and path tables) frame after frame:
    // by string address, which entry of found_ answered, so the path is compared, not hashed.
    struct RecentLookup {
        const std::string* key = nullptr;  // found_'s own copy of the path (its nodes never move)
        Found* found = nullptr;
    };
    std::unordered_map<const char*, RecentLookup> recent_;

    std::unordered_map<std::string, bool> promptAccepts_;  // by the prompt's accept path, while it shows
    bool holding_ = false;  // a press went down last frame; it goes up now
    glm::vec2 holdPoint_{0.0f};

    bool inChoice_ = false;
    bool awaitingClose_ = false;  // answered (or left to time out); the same opening is not answered twice
    float choiceClock_ = 0.0f;
    std::vector<Step> steps_;
    size_t nextStep_ = 0;

    std::string pendingScreen_;
    float screenWait_ = 0.0f;
    float idle_ = 0.0f;  // seconds with nothing to press, for the log

    bool inShop_ = false;
    std::vector<std::string> shopSteps_;
    size_t nextShopStep_ = 0;
    float shopIdle_ = 0.0f;
    std::string reactingTo_;
    float reaction_ = 0.0f;
    int reviewRate_ = 0;     // the stars the bot gives the review dialog on screen; 0: none drawn yet
    bool opinionTyped_ = false;
    int promoAnswer_ = 0;    // 1 play now, 2 no thanks; 0: not decided for the showing on screen

    int choicesAnswered_ = 0;
    int tapsMade_ = 0;

    // The consent dialog: the answer drawn once per opening, then the taps.
    bool consentPlanned_ = false;
    bool consentToggled_ = false;
    float consentWait_ = 0.0f;
    // The full-screen ad on screen: whether this one is watched to its end, and the wait before a tap.
    bool adPlanned_ = false;
    bool adWatch_ = true;
    float adWait_ = 0.0f;
    // The offer taken and how long its video may still take; the offers already decided this opening.
    float offerHold_ = 0.0f;
    std::unordered_map<std::string, bool> offerDecided_;
    std::string pendingOffer_;
    float offerWait_ = 0.0f;
};

}  // namespace Core::AutoPlay
