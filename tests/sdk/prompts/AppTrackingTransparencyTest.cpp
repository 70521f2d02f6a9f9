/*
 * Drives the tracking-permission prompt on the desktop it runs on and on simulated iOS versions.
 * Opening it through the SDK clones an explanation; its Continue button sends the native request,
 * which the fixture replaces with a stored callback, so a test picks the number and the moment of
 * the answer. That number comes back to the listener as a status and, for some statuses, to the
 * log as a report. The start-up scene takes the same path and then loads the next scene. The
 * request hook and the platform override outlive a single test, so they are reset at tear-down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/Preferences.h"
#include "platform/ui/CanvasGroup.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/prompts/AppTrackingTransparencyUi.h"
#include "sdk/prompts/IosVersionComparator.h"
#include "sdk/prompts/PromptScenes.h"
#include "tests/sdk/prompts/PromptsTesting.h"

namespace TavikSdk::Internal::Ui {
namespace {

using Api::Enums::AuthorizationTrackingStatus;
using Utilities::IosVersionComparator;

TEST(IosVersionComparatorTest, ComparesReleasesBetasAndOddPieces) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Numbers compare as numbers, so 14.10 is above 14.9 and beta10 above beta2, where plain text
    // order would say the opposite. A beta sorts below its own release but above an older one, and
    // a piece that is not a number counts as 0, so 14.a equals 14.0.
    for (const Case& c : {Case{"14.5", "14.5", 0}, Case{"14", "14.0.1", -1}, Case{"14.0.1", "14", 1},
                          Case{"14.5-beta2", "14.5", -1}, Case{"14.5", "14.5-beta2", 1},
                          Case{"14.5-beta2", "14.5-beta10", -1}, Case{"14.5-beta10", "14.5-beta2", 1},
                          Case{"14.a", "14.0", 0}, Case{"14.5-betaX", "14.5-beta0", 0}, Case{"13.7", "14", -1},
                          Case{"15.0-beta1", "14.8", 1}, Case{"14.10", "14.9", 1}, Case{"", "0", 0}}) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // The exact values -1, 0 and 1 are expected, not just the sign.
        EXPECT_EQ(IosVersionComparator::CompareVersions(c.a, c.b), c.expected);
    }
}

// A listener that is a scene object, as the start-up handler is.
class Listener : public Engine::Component, public Api::Interfaces::IAppTrackingTransparency {
public:
    // A list rather than the last value, so that a repeated answer would show.
    std::vector<AuthorizationTrackingStatus> answers;
    void AttAuthorizationRequestDone(AuthorizationTrackingStatus status) override { answers.push_back(status); }
};

class AttTest : public Testing::PromptTest {
protected:
    // The SDK started, with its prints on: the analytics reports print "LOG EVENT ATT: …".
    Api::Tavik& Started() {
        Api::Tavik& tavik = StartedTavik();
        Utilities::TavikUtilities::SetPrintsOn(true);
        return tavik;
    }
    void TearDown() override {
        // The fake captures this fixture, so it has to be unhooked before the fixture is
        // destroyed.
        AppTrackingTransparencyUi::SetNativeRequest({});
        PromptTest::TearDown();
    }
    // The operating system's dialog, answering what the test says when it says.
    void FakeDialog() {
        // The callback is kept, not called, so the request stays pending until the test calls
        // answer itself.
        AppTrackingTransparencyUi::SetNativeRequest([this](const std::string& adjust, std::function<void(int)> done) {
            requests.push_back(adjust);
            answer = std::move(done);
        });
    }
    // The listener belongs to its scene object, so the fixture keeps no pointer to delete.
    Listener& MakeListener() { return *Engine::GameObject::Create("Listener")->AddComponent<Listener>(); }

    std::vector<std::string> requests;
    // Still callable after its first use, which the late second answer below relies on.
    std::function<void(int)> answer;
};

TEST_F(AttTest, OnThisDesktopTheHandlerMovesOnAtOnceAndTheFacadeOpensNothing) {
    Api::Tavik& tavik = StartedTavik();
    EXPECT_FALSE(AppTrackingTransparencyUi::CanAttUiOpenable());
    EXPECT_EQ(AppTrackingTransparencyUi::GetCustomAuthorizationStatus(), 0);
    // False on a desktop as well, so this check alone does not tell that the permission exists.
    EXPECT_FALSE(IosVersionComparator::IsLesserThanIos14());
    EXPECT_FALSE(tavik.OpenAppTrackingTransparencyUi(&MakeListener(), true));
    EXPECT_EQ(Count("AppTrackingTransparencyUi(Clone)"), 0);

    bool nextLoaded = false;
    // The callback runs when the scene is loaded, so the flag shows that the handler really moved
    // on.
    driver.world().RegisterScene("Next", [&](Engine::Scene&) { nextLoaded = true; });
    Api::RegisterAttScene(driver.world(), "Next");
    driver.world().LoadSceneNow(driver.world().SceneIndex(Api::AttSceneName));
    driver.Frame();  // the handler starts, answers itself NotDetermined and loads the next scene
    EXPECT_TRUE(nextLoaded);
    // The whole list is compared, so an extra step, such as a prompt being shown, would fail here.
    EXPECT_EQ(Steps("att"), (std::vector<std::string>{"skipped"}));
    EXPECT_EQ((*Last("att", "skipped"))["platform"], "LinuxPlayer");
}

TEST_F(AttTest, OnAPlatformWithThePermissionTheExplanationAsksAndTheAnswerIsReported) {
    Engine::Application::SetPlatformForTests("iOS", "13.7");
    EXPECT_FALSE(AppTrackingTransparencyUi::CanAttUiOpenable());  // the permission came with iOS 14
    EXPECT_TRUE(IosVersionComparator::IsLesserThanIos14_5());
    Engine::Application::SetPlatformForTests("iOS", "14.5");
    EXPECT_TRUE(AppTrackingTransparencyUi::CanAttUiOpenable());
    // The bound is exclusive: 14.5 itself no longer counts as lower.
    EXPECT_FALSE(IosVersionComparator::IsLesserThanIos14_5());

    struct Case {
        int raw;
        AuthorizationTrackingStatus status;
        const char* report;  // null: nothing reported
    };
    Api::Tavik& tavik = Started();
    FakeDialog();
    // 3, 2 and 1 map to their own statuses, and a number outside them, here 7, falls back to
    // NotDetermined. Only a clear yes or no is reported.
    for (const Case& c : {Case{3, AuthorizationTrackingStatus::Authorized, "Accepted"},
                          Case{2, AuthorizationTrackingStatus::Denied, "Rejected"},
                          Case{1, AuthorizationTrackingStatus::Restricted, nullptr},
                          Case{7, AuthorizationTrackingStatus::NotDetermined, nullptr}}) {
        SCOPED_TRACE(c.raw);
        // Log and requests start empty in each round, so the counts below belong to this case
        // alone.
        Engine::Log::ClearCaptured();
        requests.clear();
        Listener& listener = MakeListener();
        ASSERT_TRUE(tavik.OpenAppTrackingTransparencyUi(&listener, true));
        EXPECT_EQ(Engine::Log::Count("LOG EVENT ATT: Shown"), 1);
        driver.Advance(0.2f);
        EXPECT_TRUE(requests.empty());  // the explanation first
        ASSERT_TRUE(driver.Tap("AppTrackingTransparencyUi(Clone)/Panel/ContinueButton"));
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], tavik.GetAdjustInstanceName());
        answer(c.raw);
        answer(3);  // a late second answer changes nothing
        EXPECT_EQ(listener.answers, (std::vector<AuthorizationTrackingStatus>{c.status}));
        // The sum catches a report of the wrong kind: for raw 3 it must be 1, and the check below
        // then pins that one to Accepted.
        EXPECT_EQ(Engine::Log::Count("LOG EVENT ATT: Accepted") + Engine::Log::Count("LOG EVENT ATT: Rejected"),
                  c.report ? 1 : 0);
        if (c.report) {
            EXPECT_EQ(Engine::Log::Count(std::string("LOG EVENT ATT: ") + c.report), 1);
        }
        // Time for the closing prompt to go, so that the next round finds only its own clone.
        driver.Advance(0.2f);
        EXPECT_EQ(Count("AppTrackingTransparencyUi(Clone)"), 0);
    }
    // The start-up handler opens the explanation there, and loads its scene once answered.
    bool nextLoaded = false;
    driver.world().RegisterScene("Next", [&](Engine::Scene&) { nextLoaded = true; });
    Api::RegisterAttScene(driver.world(), "Next");
    driver.world().LoadSceneNow(driver.world().SceneIndex(Api::AttSceneName));
    driver.Advance(0.2f);
    EXPECT_FALSE(nextLoaded);
    ASSERT_TRUE(driver.Tap("AppTrackingTransparencyUi(Clone)/Panel/ContinueButton"));
    // A refusal moves on too: the next scene waits for an answer, not for a permission.
    answer(2);
    driver.Frame();
    EXPECT_TRUE(nextLoaded);
}

TEST_F(AttTest, APromptOpenedByTheSdkItselfOnlyMarksItShown) {
    Engine::Application::SetPlatformForTests("iOS", "15.1");
    // Prints are on, so the count of zero reports below cannot come from silenced logging.
    Started();
    FakeDialog();
    // Cloned straight from the template, because this case passes its own flags to OpenUi instead
    // of going through the facade.
    Engine::GameObject* made = Engine::Instantiate(AppTrackingTransparencyUi::Template());
    auto* prompt = made->GetComponent<AppTrackingTransparencyUi>();
    prompt->OpenUi(&MakeListener(), true, false);
    // Called directly, since this prompt lets presses through and a tap would not reach the
    // button.
    prompt->ContinueButtonTapped();
    driver.Advance(0.3f);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Engine::Preferences::GetInt(Utilities::TavikConstants::TavikLogAttShownKey), 1);
    EXPECT_EQ(Engine::Log::Count("LOG EVENT ATT: "), 0);
    // Without a custom background it is invisible and takes no press.
    EXPECT_EQ(prompt->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(prompt->canvasGroup->blocksRaycasts);
}

}  // namespace
}  // namespace TavikSdk::Internal::Ui
