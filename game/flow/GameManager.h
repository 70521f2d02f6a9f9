#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ConceptType.h"
#include "game/core/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "sdk/core/AnalyticsParameter.h"
#include "sdk/core/IGameManager.h"
#include "sdk/core/RewardedSource.h"

namespace TavikSdk::Api {
class Tavik;
}  // namespace TavikSdk::Api

namespace Core::Interfaces {
class IEnvironmentManager;
}  // namespace Core::Interfaces

namespace Core::Managers {

class CanvasManager;
class ChapterManager;
class DataManager;
class LevelManager;
class PlayerController;

// The conductor of the game scene: starts it, loads each level, marks its start and end, records the result,
// advances concept progress, decides what the level-end screen shows and wraps the SDK's ad calls.
class GameManager : public Engine::Component, public TavikSdk::Api::Interfaces::IGameManager {
public:
    using Parameters = std::vector<TavikSdk::Api::Models::AnalyticsParameter>;
    using RewardedSource = TavikSdk::Api::Enums::RewardedSource;

    static constexpr int FacebookLoginUiLevelId = 2;
    static constexpr std::string_view FacebookLoginUiSeenKey = "facebookLoginUiSeen";
    static constexpr int FeedbackUiLevelId = 3;
    // The cross-promotion interstitial is offered at the load after 5 finished levels, then every 4.
    static constexpr int CrossPromoFirstLevel = 5;
    static constexpr int CrossPromoEveryLevels = 4;
    static constexpr std::string_view FeedbackUiSeenKey = "feedbackUiSeen";
    static constexpr std::string_view PlayTimeStartKey = "playTimeStart";
    // Concept progress stops here: every unlockable concept is unlocked.
    static constexpr int MaxConceptProgress = 600;
    static constexpr int ConceptProgressStep = 25;

    static GameManager* Instance() { return instance_.Get(); }

    // Scene data.
    Engine::Ref<PlayerController> playerController;
    // Taken before the first frame.
    Engine::Ref<DataManager> dataManager;
    Engine::Ref<LevelManager> levelManager;
    Engine::Ref<CanvasManager> canvasManager;
    Engine::Ref<ChapterManager> chapterManager;
    Engine::Ref<Engine::Object> environmentManagerApi;  // used through IEnvironmentManager
    Engine::Ref<TavikSdk::Api::Tavik> tavik;

    Enums::GameState gameState = Enums::GameState::Start;
    Enums::LevelType levelType = Enums::LevelType::None;
    Enums::CurrentScreen currentScreen = Enums::CurrentScreen::Game;
    bool showConceptUnlockUi = false;
    bool isCurrentlyInRevenge = false;
    int previousProgress = 0;
    ConceptType conceptType = ConceptType::PyjamaParty;
    bool firstLoad = true;
    bool gameIsReady = false;

    // The last level was won, so the chapter map animates one step.
    bool AnimateChapterProgressPass() const { return animateChapterProgressPass; }
    void SetAnimateChapterProgressPass(bool value) { animateChapterProgressPass = value; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- level cycle ----
    void LoadNextLevel(bool takeRevenge);
    void LevelStarted(int levelId, bool takeRevenge);
    void LevelCompletedOnPodiumArrival(int levelId, bool completed);
    void LevelCompletedAfterScores(bool completed);
    void ShowConcept();
    void OnTransitionFadeInStart();

    // ---- prompts ----
    void ShowFeedbackDialogIfNecessary(int levelId);
    void ShowCrossPromoIfNecessary(int finishedLevels);
    bool IsFeedbackUiSeen() const;
    void SetFeedbackUiSeen();
    void ShowFacebookLoginIfNecessary(int levelId);
    bool IsFacebookLoginUiSeen() const;
    void SetFacebookLoginUiSeen();
    void OnFacebookLoginSucceeded(const std::string& firstName);

    // ---- play time ----
    void SaveLevelStartTimeStamp();
    // Seconds since the level start mark, which it clears; 0 without a mark.
    float GetPlayTime();

    // ---- state ----
    bool IsPlaying() const { return gameState == Enums::GameState::Play; }
    bool IsTutorial() const { return levelType == Enums::LevelType::Tutorial; }
    void SetCurrentScreen(Enums::CurrentScreen screen) { currentScreen = screen; }
    bool IsCurrentScreenGame() const { return currentScreen == Enums::CurrentScreen::Game; }
    void SetLevelTypeAndStartTutorial(int levelId);
    void CompleteTutorial(int /*levelId*/) {}
    void PauseTutorial() {}
    void ResumeTutorial() {}

    // ---- advertising wrappers ----
    // Asks the SDK for an interstitial `duration` seconds from now; a later level load does not cancel it.
    void ShowInterstitialIfNecessary(std::function<void()> interstitialDismissedAction,
                                     Parameters extraParameters, float duration);
    // skipInterstitial reaches the SDK only in interstitial variant A.
    void ShowRewardedVideo(RewardedSource rewardedSource, std::function<void()> closedCallbackAction,
                           std::function<void(RewardedSource)> rewardedCompletedAction,
                           std::function<void(bool)> loadingIndicatorAction, bool skipInterstitial,
                           const Parameters& extraParameters);
    // A full-screen ad takes the app out of the foreground: the music stops, and the screens that asked
    // for the ad hand PlayMusicAfterAd as their closed action to bring it back.
    void PauseMusicForAd();
    void PlayMusicAfterAd();
    void OnApplicationPause(bool paused) override;
    void HandleBrandingOnRecord() {}
    void OnScreenRecordingCallback(bool status);

    // ---- IGameManager ----
    bool IsGdprCanBeOpened() override { return true; }
    bool IsDebug() override;

    void DebugTest();

    Interfaces::IEnvironmentManager* EnvironmentManagerApi() const;

private:
    Engine::Routine ShowInterstitialAfter(std::function<void()> interstitialDismissedAction,
                                          Parameters extraParameters, float duration);
    // One development key per frame, in the order of the key table.
    void HandleDebugKeys();

    static inline Engine::Ref<GameManager> instance_;
    bool animateChapterProgressPass = false;
};

}  // namespace Core::Managers
