/*
 * Runs the Facebook login popup inside the full game scene. A test starts the game, has the popup
 * offered for level 2, taps one of its buttons and reads the outcome from three places: the
 * captured trace events, the state of the simulated Facebook sheet and the stored login. The waits
 * of 0.4 s before a tap and 0.3 s after it give the popup time to open and close.
 */
#include <gtest/gtest.h>

#include "game/presentation/FacebookLoginUi.h"
#include "game/presentation/GameTrace.h"
#include "platform/services/Facebook.h"
#include "platform/ui/Button.h"
#include "platform/services/ServiceEndpoints.h"
#include "sdk/online/FacebookLogin.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace FlowTesting {
namespace {

using Engine::Preferences;
using TavikSdk::Internal::Managers::FacebookLogin;

constexpr const char* Popup = "Canvas/FacebookLoginUi";
constexpr const char* Login = "Canvas/FacebookLoginUi/Container/LoginButton";
constexpr const char* Close = "Canvas/FacebookLoginUi/Container/ExitButton";

class FacebookLoginUiTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The popup counts as not yet seen, otherwise it would not be offered.
        Preferences::DeleteKey(Core::Managers::GameManager::FacebookLoginUiSeenKey);
        Engine::Services::Facebook::Reset();
        // Empty endpoints leave the Graph address unset, and the failed login below depends on
        // that.
        Engine::Services::ServiceEndpoints::Set({});
        Core::Utility::GameTrace::StartCapture();
    }
    // The trace capture and the Facebook state are static and outlive the scene, so they are put
    // back here before the next test starts.
    void TearDown() override {
        Core::Utility::GameTrace::StopCapture();
        Engine::Services::Facebook::Reset();
        GameSceneTest::TearDown();
    }
    Core::Ui::FacebookLoginUi* Ui() { return driver.Get<Core::Ui::FacebookLoginUi>(Popup); }
    // Later events overwrite earlier ones, so the newest login result wins. Without such an event
    // the value is a null JSON, and looking up "result" in it gives null, which makes the
    // comparison fail instead of crashing.
    static nlohmann::json LastLogin() {
        nlohmann::json last;
        for (const auto& e : Core::Utility::GameTrace::Captured())
            if (e["event"] == "facebook_login") last = e;
        return last;
    }
    // A path that is not found counts as inactive, so a popup that was never built and one that is
    // hidden look the same.
    bool Active(const char* path) {
        Engine::GameObject* object = driver.Find(path);
        return object && object->activeInHierarchy();
    }
};

TEST_F(FacebookLoginUiTest, TheSecondLevelsMenuOffersItOnceAndCloseHidesIt) {
    StartGame();
    EXPECT_FALSE(Active(Popup));
    Game()->ShowFacebookLoginIfNecessary(2);
    ASSERT_TRUE(Active(Popup));
    driver.Advance(0.4f);
    ASSERT_TRUE(driver.Tap(Close));
    driver.Tap(Login);  // a first tap locks the popup: this one starts no login
    driver.Advance(0.3f);
    EXPECT_FALSE(Active(Popup));
    EXPECT_EQ(LastLogin()["result"], "closed");
    EXPECT_FALSE(Engine::Services::Facebook::IsSheetShowing());
}

TEST_F(FacebookLoginUiTest, AlreadyLoggedInTakesTheStoredNameWithoutAskingFacebook) {
    // The flag and the saved user together make up an earlier login. The first name expected below
    // comes from this JSON.
    Preferences::SetInt(FacebookLogin::FacebookLoginKey, 1);
    Preferences::SetString(FacebookLogin::FacebookUserSaveModelKey,
                           R"({"userId":"1","firstName":"Zoe","lastName":"Q"})");
    StartGame();
    Game()->ShowFacebookLoginIfNecessary(2);
    driver.Advance(0.4f);
    ASSERT_TRUE(driver.Tap(Login));
    EXPECT_FALSE(Engine::Services::Facebook::IsSheetShowing());
    // The name and the result are there directly after the tap, before any time passes, because no
    // sheet has to be answered.
    EXPECT_EQ(Data()->GetFirstName(), "Zoe");
    EXPECT_EQ(LastLogin()["result"], "success");
    driver.Advance(0.3f);
    EXPECT_FALSE(Active(Popup));
}

TEST_F(FacebookLoginUiTest, AFailedLoginClosesThePopupAfterTheSheet) {
    StartGame();
    Game()->ShowFacebookLoginIfNecessary(2);
    driver.Advance(0.4f);
    ASSERT_TRUE(driver.Tap(Login));
    ASSERT_TRUE(Engine::Services::Facebook::IsSheetShowing());
    // The button is locked while the sheet is open, so a second login cannot begin on top of the
    // first.
    EXPECT_FALSE(driver.Find(Login)->GetComponent<Engine::Button>()->interactable);
    driver.Tap(Engine::Services::Facebook::ContinuePath);  // no Graph address: the names cannot come
    driver.Advance(0.3f);
    EXPECT_EQ(LastLogin()["result"], "failed");
    EXPECT_EQ(LastLogin()["error"], "no Graph address configured");
    EXPECT_FALSE(Active(Popup));
    // Continuing in the sheet is not enough: without the names the login is not stored as done.
    EXPECT_FALSE(FacebookLogin::IsFacebookLoggedIn());
}

}  // namespace
}  // namespace FlowTesting
