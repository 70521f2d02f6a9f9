/*
 * Runs the level cycle and joins the managers, the SDK and the player record. LoadNextLevel sets
 * up a level, LevelStarted sets the players going, LevelCompletedOnPodiumArrival books the result,
 * and LevelCompletedAfterScores opens the end screen with the values that booking left in the
 * members, so it has to come after it. A revenge round takes the same path but starts at once,
 * without menu or prompts. Around the cycle sit the once-only prompts, the play time mark, the
 * advertising calls and the development keys.
 */
#include "game/flow/GameManager.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "game/chapters/ChapterManager.h"
#include "game/chapters/ChapterUi.h"
#include "game/chapters/ConceptUi.h"
#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/core/Constants.h"
#include "game/flow/EnvironmentManager.h"
#include "game/flow/LevelManager.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/levelend/GemContoller.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/Printer.h"
#include "game/runway/PlatformManager.h"
#include "game/runway/PlayerController.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "platform/input/Input.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Managers {

using Engine::Input;
using Engine::KeyCode;
using Engine::Preferences;
using OVRA::Utils::PrintColor;
using OVRA::Utils::Printer;
using TavikSdk::Api::AbTesting::InterstitialType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

// Development keys 1 to 7 and the engine time scale each sets.
constexpr std::pair<KeyCode, float> TimeScaleKeys[] = {
    {KeyCode::Alpha1, 0.1f}, {KeyCode::Alpha2, 0.5f}, {KeyCode::Alpha3, 1.0f},  {KeyCode::Alpha4, 2.0f},
    {KeyCode::Alpha5, 3.0f}, {KeyCode::Alpha6, 4.0f}, {KeyCode::Alpha7, 10.0f},
};

}  // namespace

void GameManager::Awake() {
    // Only the first instance registers; a later one destroys its whole object and leaves
    // instance_ alone.
    if (GameManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void GameManager::Start() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    Input::SetMultiTouchEnabled(false);

    gameState = Enums::GameState::Start;
    levelType = Enums::LevelType::None;
    currentScreen = Enums::CurrentScreen::Game;

    // Gathered before LoadNextLevel below, which refuses to load a level when one of the managers
    // it needs is missing.
    dataManager = DataManager::Instance();
    levelManager = LevelManager::Instance();
    canvasManager = CanvasManager::Instance();
    chapterManager = ChapterManager::Instance();
    environmentManagerApi = Engine::FindObjectOfType<EnvironmentManager>();

    tavik = TavikSdk::Api::Tavik::Instance();
    // The game runs on without the SDK, which is why the other methods test tavik before they use
    // it.
    if (tavik)
        tavik->GameStarted(this);
    else
        Engine::Log::Error("GameManager: no Tavik object; the SDK must be created before the game scene");
    // The A/B values this run plays with, as the SDK settled them (stored, fetched or --ab).
    Utility::GameTrace::Write(
        {{"event", "remote_config"},
         {"group", TavikSdk::Api::AbTesting::TavikRemoteParameters::GetStringValue("group")},
         {"clothingChange",
          TavikSdk::Api::AbTesting::TavikRemoteParameters::GetClothingChangeType() ==
                  TavikSdk::Api::AbTesting::ClothingChangeType::VariantB ? "B" : "A"}});

    // Must come before the first load, which asks the chapter manager for the level's chapter.
    if (chapterManager && canvasManager) chapterManager->Initialize(canvasManager->chapterUi.Get());

    // Holds during the first load only; LoadNextLevel clears it at its end.
    firstLoad = true;
    LoadNextLevel(false);
}

void GameManager::Update() {
    if (Constants::IsDebug) HandleDebugKeys();
}

// Handles one key per frame: the first match returns, in the order N, C, R, then the time scale
// keys.
void GameManager::HandleDebugKeys() {
    if (Input::GetKeyDown(KeyCode::N)) {
        // Moves the record on without booking a result: no entry among the last three levels, no
        // finished level counted and no reward.
        if (dataManager) dataManager->LevelPassed();
        LoadNextLevel(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::C)) {
        // Books the current level as won but does not open the end screen, which is left to
        // LevelCompletedAfterScores.
        if (levelManager && levelManager->level) LevelCompletedOnPodiumArrival(levelManager->level->id, true);
        return;
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
        return;
    }
    for (const auto& [key, scale] : TimeScaleKeys)
        if (Input::GetKeyDown(key)) {
            Engine::Time::SetTimeScale(scale);
            return;
        }
}

Interfaces::IEnvironmentManager* GameManager::EnvironmentManagerApi() const {
    // Gives null when the scene has no such object, because a dynamic_cast of a null pointer is
    // null; callers must test the result.
    return dynamic_cast<Interfaces::IEnvironmentManager*>(environmentManagerApi.Get());
}

// ---- level cycle ----

void GameManager::LoadNextLevel(bool takeRevenge) {
    // All five are needed below. Start does not look up playerController, so it has to be set from
    // elsewhere.
    if (!dataManager || !levelManager || !canvasManager || !chapterManager || !playerController) {
        Engine::Log::Error("GameManager: the game scene lacks a manager; no level is loaded");
        return;
    }
    if (takeRevenge) dataManager->IncreaseShownRevengeRoundCount();
    isCurrentlyInRevenge = takeRevenge;
    playerController->ResetAllPlayers(takeRevenge);

    auto next = dataManager->GetNextLevel();
    if (!next) return;  // already logged with the asset's name
    const Models::LevelObject level = std::move(next).value();
    levelManager->LoadNewLevel(level, takeRevenge);
    // A normal round goes back to the menu and waits there for the tap; a revenge round skips this
    // and starts itself at the end of the method.
    if (!takeRevenge) canvasManager->ActivateMainMenu(true);

    // The chapter is worked out once from the level id, so music, scenery and chapter display
    // agree.
    const Models::Chapter chapter = chapterManager->GetChapter(level.id);
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PlayMusicSound(chapter.chapterId);
    if (Interfaces::IEnvironmentManager* environments = EnvironmentManagerApi())
        environments->ChangeEnvironment(chapter.chapterId);
    if (canvasManager->chapterUi) canvasManager->chapterUi->Initialize(chapter);

    if (!takeRevenge) {
        // Read before the call below, which sets the flag. Unseen before and seen after means the
        // review was asked for in this load; seen both times means it was asked for earlier, and
        // the cross-promotion may show.
        const bool feedbackSeenBefore = IsFeedbackUiSeen();
        ShowFeedbackDialogIfNecessary(dataManager->Player().finishedLevelCount);
        // One SDK dialog per load: the cross-promotion waits when the review has just been asked for.
        const bool reviewAskedNow = !feedbackSeenBefore && IsFeedbackUiSeen();
        if (!reviewAskedNow) ShowCrossPromoIfNecessary(dataManager->Player().finishedLevelCount);
    }
    // The Facebook login popup is offered once, over the menu of the second level, while Facebook is on.
    if (!takeRevenge && tavik && tavik->Config().enableFacebook) ShowFacebookLoginIfNecessary(level.id);

    // Set only after level, scenery and prompts are in place; the early returns above do not reach
    // it.
    gameIsReady = true;
    firstLoad = false;
    dataManager->CallAllCustomSelectionThings();

    // A revenge round has no main menu and no tap.
    if (takeRevenge) LevelStarted(level.id, true);
}

void GameManager::LevelStarted(int levelId, bool takeRevenge) {
    Utility::GameTrace::Write({{"event", "level_started"}, {"levelId", levelId}});
    // Overwrites a mark left by a level that never reached its end, so the play time counts from
    // the latest start.
    SaveLevelStartTimeStamp();
    gameState = Enums::GameState::Play;
    if (playerController) {
        if (takeRevenge)
            playerController->StartPlayingFromTheFront();
        else
            playerController->StartPlayingFromStart();
    }
    if (tavik) tavik->LogLevelStarted(levelId);
    Printer::Print("Level started,Level: " + std::to_string(levelId), PrintColor::Black);
    if (canvasManager && canvasManager->chapterUi) canvasManager->chapterUi->Disable(true);

    // The answer may arrive after this object is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    Engine::Ref<GameManager> self = this;
    if (tavik)
        tavik->IsScreenRecording([self](bool status) {
            if (self) self->OnScreenRecordingCallback(status);
        });
}

void GameManager::OnScreenRecordingCallback(bool status) {
    if (!tavik) return;
    if (status)
        tavik->ShowBrandingOnRecordUi();
    else
        tavik->HideBrandingOnRecordUi();
}

// Closes the level in three stages: the SDK events, the booking in one transaction, then the
// trace. It also leaves showConceptUnlockUi, previousProgress and conceptType behind for the end
// screen that opens later.
void GameManager::LevelCompletedOnPodiumArrival(int levelId, bool completed) {
    GetPlayTime();  // clears the start mark; the SDK times levels itself
    gameState = Enums::GameState::End;
    levelType = Enums::LevelType::None;

    if (tavik) {
        tavik->LogLevelCompleted(levelId, completed ? 1 : 0, 0);
        // Both scores stay 0 when there is no podium or no jury to ask, and the events are still
        // sent.
        int myPoint = 0;
        int aiPoint = 0;
        PlatformManager* platforms = PlatformManager::Instance();
        if (Models::Podium* podium = platforms ? platforms->GetPodium() : nullptr;
            podium && podium->juriesController) {
            myPoint = podium->juriesController->GetMyLastPoint();
            aiPoint = podium->juriesController->GetAiLastPoint();
        }
        // The two events mirror each other: a win sends "LevelEndScore:Player:Win" with the
        // player's points and "LevelEndScore:AI:Lost" with the opponent's.
        tavik->LogCustomGameAnalyticsEvent(
            std::string("LevelEndScore:Player:") + (completed ? "Win" : "Lost"), myPoint);
        tavik->LogCustomGameAnalyticsEvent(std::string("LevelEndScore:AI:") + (completed ? "Lost" : "Win"),
                                           aiPoint);
    }
    Printer::Print(
        "Level completed,Level:" + std::to_string(levelId) + " , Completed:" + (completed ? "True" : "False"),
        PrintColor::Black);

    // Without a data manager there is nothing to book; the state change and the SDK events above
    // have already happened.
    if (!dataManager) return;
    {
        // The whole level end is one commit: a process that dies half-way must not keep the level without
        // its reward, nor the record ahead of the concept counters.
        Engine::Preferences::Transaction levelEnd;
        // These two calls run for a loss as well. Only a win goes on to LevelPassed, so a lost
        // level counts as finished but does not move the player on.
        dataManager->UpdateLevelStatusList(completed ? 1 : -1);
        dataManager->IncreaseFinishedLevelCount();

        bool show = false;
        if (completed) {
            dataManager->LevelPassed();
            // Booked with the win rather than when the won screen opens seconds later (the screen shows it).
            if (canvasManager && canvasManager->gemContoller)
                canvasManager->gemContoller->BookWinReward(playerController ? playerController->GetMyLastPoint() : 0);
            animateChapterProgressPass = true;
            // Tested before the progress is raised below, so the win that brings it to the maximum
            // still shows the unlock display.
            show = dataManager->GetConceptProgress(false) < MaxConceptProgress;
        } else {
            animateChapterProgressPass = false;
        }
        // All three are set again on every result, so a loss cannot show the end screen values of
        // an earlier win.
        showConceptUnlockUi = show;
        previousProgress = 0;
        conceptType = ConceptType::PyjamaParty;
        // While a concept is being tested the display may still open, but with the defaults above
        // and without moving the stored progress.
        if (show && !Constants::IsTestingConcept) {
            // Progress and concept type are read before the step, so the end screen gets the state
            // the step started from. The unlock check comes last because it has to see the raised
            // progress.
            previousProgress = dataManager->GetConceptProgress(true);
            conceptType = dataManager->GetNextUnlockableConceptTypeForCurrentProgress();
            dataManager->IncreaseConceptProgress(ConceptProgressStep);
            dataManager->UnlockNewConceptIfNecessary(true);
        }

        // Won or lost, the next level plays the next concept of the loop with its next layout.
        DataManager::IncrementLevelForCurrentConceptType();
        // Must follow the increment above: that works on the current concept type, which this call
        // changes.
        dataManager->ChangeConceptType();
    }
    // Written once the level end is stored: what the trace reports is what a restart finds.
    Utility::GameTrace::Write({{"event", "level_result"},
                               {"levelId", levelId},
                               {"won", completed},
                               {"lastThreeLevels", dataManager->Player().lastThreeLevels},
                               {"gemCount", dataManager->Player().gemCount}});
}

void GameManager::LevelCompletedAfterScores(bool completed) {
    // Ends the branding that the screen recording answer may have switched on when the level
    // started.
    if (tavik) tavik->HideBrandingOnRecordUi();
    // The values come from the members, not from the record, which has already moved on by the
    // time the scores have been shown.
    if (canvasManager && canvasManager->levelFinishUI)
        canvasManager->levelFinishUI->OpenLevelFinishUI(completed, showConceptUnlockUi, previousProgress,
                                                        conceptType);
}

void GameManager::ShowConcept() {
    const ConceptType type = DataManager::GetCurrentConceptType();
    if (!canvasManager || !canvasManager->conceptUi) return;
    canvasManager->conceptUi->Initialize(DataManager::GetConceptTypeAsString(type), type);
    canvasManager->conceptUi->MoveToCenter(true);
}

void GameManager::OnTransitionFadeInStart() {
    if (canvasManager) canvasManager->ShowRareUIIfNecessary();
}

// ---- prompts ----

void GameManager::ShowFeedbackDialogIfNecessary(int levelId) {
    // LoadNextLevel passes the number of finished levels here, not a level id, so lost levels
    // bring the prompt nearer too.
    if (levelId < FeedbackUiLevelId || IsFeedbackUiSeen()) return;
    // Marked before the dialog opens, so a run that ends while it is up does not ask again.
    // LoadNextLevel also reads this flag to learn whether the review was just asked for.
    SetFeedbackUiSeen();
    if (tavik) tavik->OpenReviewUi(TavikSdk::Api::Enums::ReviewUiType::ReviewAndFeedback);
}

void GameManager::ShowCrossPromoIfNecessary(int finishedLevels) {
    // Shows at the first level and then at fixed steps. If the first were 5 and the step 3, it
    // would show at 5, 8 and 11. The lower bound is needed on its own, since (2 - 5) % 3 is also 0
    // and would let 2 through.
    if (finishedLevels < CrossPromoFirstLevel || (finishedLevels - CrossPromoFirstLevel) % CrossPromoEveryLevels != 0)
        return;
    // The SDK decides whether it shows (switched on, taps, its show-count limit); nothing waits on it.
    if (tavik) tavik->ShowCrossPromoInterstitialUi({});
}

bool GameManager::IsFeedbackUiSeen() const {
    // Only a stored 1 counts as seen; an absent key reads as 0.
    return Preferences::GetInt(FeedbackUiSeenKey, 0) == 1;
}

void GameManager::SetFeedbackUiSeen() {
    Preferences::SetInt(FeedbackUiSeenKey, 1);
}

void GameManager::ShowFacebookLoginIfNecessary(int levelId) {
    // The id must match exactly, so a player already past that level is not asked. The flag covers
    // the other case, where the same level is loaded again after a loss.
    if (levelId != FacebookLoginUiLevelId || IsFacebookLoginUiSeen()) return;
    SetFacebookLoginUiSeen();
    if (canvasManager) canvasManager->ShowFacebookLoginUi();
}

bool GameManager::IsFacebookLoginUiSeen() const {
    return Preferences::GetInt(FacebookLoginUiSeenKey, 0) == 1;
}

void GameManager::SetFacebookLoginUiSeen() {
    Preferences::SetInt(FacebookLoginUiSeenKey, 1);
}

void GameManager::OnFacebookLoginSucceeded(const std::string& firstName) {
    if (dataManager) dataManager->SetFirstName(firstName);
}

// ---- play time ----

void GameManager::SaveLevelStartTimeStamp() {
    // Kept as text because the time is read back as a 64-bit number, while the integer preferences
    // used here are plain ints.
    Preferences::SetString(PlayTimeStartKey, std::to_string(Engine::Clock::NowUnixSeconds()));
}

// Returns the seconds since the level started and uses up the mark. With a start at 1700000000 and
// a call at 1700000042 it gives 42; a second call finds no key and gives 0. This is wall-clock
// time, so time spent outside the game counts as well.
float GameManager::GetPlayTime() {
    if (!Preferences::HasKey(PlayTimeStartKey)) return 0.0f;
    const std::string text = Preferences::GetString(PlayTimeStartKey, "0");
    // Deleted before the text is checked, so a damaged mark is reported once and does not come
    // back on the next call.
    Preferences::DeleteKey(PlayTimeStartKey);
    int64_t start = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), start);
    // The end test rejects text that only begins with a number: "12x" parses as 12 but stops at
    // the x. Empty text fails with an error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        // Only SaveLevelStartTimeStamp writes the key; anything else there is a damaged store.
        Engine::Log::Error("GameManager: \"{}\" holds \"{}\", not a time stamp", PlayTimeStartKey, text);
        return 0.0f;
    }
    // The subtraction is done on whole numbers first. A float cannot hold a present-day time stamp
    // to the second, but it holds the small difference exactly.
    return static_cast<float>(Engine::Clock::NowUnixSeconds() - start);
}

void GameManager::SetLevelTypeAndStartTutorial(int levelId) {
    // Level 1 alone is the tutorial. The type returns to None when the level ends.
    levelType = levelId == 1 ? Enums::LevelType::Tutorial : Enums::LevelType::Default;
}

// ---- advertising wrappers ----

void GameManager::ShowInterstitialIfNecessary(std::function<void()> interstitialDismissedAction,
                                              Parameters extraParameters, float duration) {
    StartRoutine(
        ShowInterstitialAfter(std::move(interstitialDismissedAction), std::move(extraParameters), duration));
}

// The parameters are taken by value on purpose: a coroutine keeps its own copies across the wait,
// whereas references could outlive what the caller passed.
Engine::Routine GameManager::ShowInterstitialAfter(std::function<void()> interstitialDismissedAction,
                                                   Parameters extraParameters, float duration) {
    co_await Engine::WaitForSeconds(duration);
    // The SDK is tested after the wait, not before it, because it is used only now.
    if (tavik) tavik->ShowInterstitialIfNecessary(std::move(interstitialDismissedAction), extraParameters);
}

void GameManager::ShowRewardedVideo(RewardedSource rewardedSource, std::function<void()> closedCallbackAction,
                                    std::function<void(RewardedSource)> rewardedCompletedAction,
                                    std::function<void(bool)> loadingIndicatorAction, bool skipInterstitial,
                                    const Parameters& extraParameters) {
    // Skipping needs both the caller's request and interstitial variant A; under another variant
    // the request has no effect.
    const bool skip =
        skipInterstitial && TavikRemoteParameters::GetInterstitialType() == InterstitialType::VariantA;
    if (!tavik) return;
    tavik->ShowRewardedVideo(rewardedSource, std::move(closedCallbackAction),
                             std::move(rewardedCompletedAction), std::move(loadingIndicatorAction), skip,
                             extraParameters);
}

void GameManager::OnApplicationPause(bool paused) {
    // Leaving the application silences the music in the same way as an advertisement does; the
    // return is not acted on here.
    if (paused) PauseMusicForAd();
}

void GameManager::PauseMusicForAd() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->PauseMusicForAd();
}

void GameManager::PlayMusicAfterAd() {
    Audio::AudioManager* audio = Audio::AudioManager::Instance();
    // Without a loaded level there is no chapter to choose music for, so nothing is played.
    if (!audio || !chapterManager || !levelManager || !levelManager->level) return;
    // The chapter is looked up from the loaded level just as LoadNextLevel does, so the same
    // chapter's music returns after the advertisement.
    audio->PlayMusicSound(chapterManager->GetChapter(levelManager->level->id).chapterId);
}

bool GameManager::IsDebug() {
    return Constants::IsDebug;
}

void GameManager::DebugTest() {
    if (tavik) tavik->OpenReviewUi(TavikSdk::Api::Enums::ReviewUiType::ReviewAndFeedback);
}

}  // namespace Core::Managers
