/*
 * Checks the web-facing parts against a local emulator: feedback requests and their outbox, the
 * headers and body of a prepared request, the emulator's own start and fault parsing, and the
 * Facebook login. A login opens a sheet, then needs two Graph answers, the names and the picture,
 * before it reports to its listener. StartEmulator has to run before anything is sent, because it
 * also sets the service addresses. Answers take real time, so the tests run frames until a result
 * shows and then check it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/online/FacebookLogin.h"
#include "sdk/online/HTTPRequest.h"
#include "sdk/online/HttpManager.h"
#include "tests/sdk/core/TavikTesting.h"
#include "tests/sdk/online/OnlineTesting.h"

namespace TavikSdk::OnlineTesting {
namespace {

using Engine::Log;
using Engine::Preferences;
using Internal::Managers::FacebookLogin;
using Internal::Managers::HttpManager;
using Tools::Services::ServiceEmulator;

// ---- HTTP requests and feedback ----

TEST_F(OnlineTest, FeedbackArrivesAsOneGetWithItsFiveParametersInOrder) {
    StartEmulator();
    const std::string url = HttpManager::FeedbackUrl("nice game & more=fun");
    const std::string base = emulator.BaseUrl() + "/CollectFeedback?package_name=";
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(url.rfind(base, 0), 0u) << url;
    // The search text runs on into "&userid=", which also fixes that the user id follows the
    // platform directly.
    const size_t platform = url.find("&platform=Unknown&userid=");
    const size_t version = url.find("&version=");
    // Space, & and = must be escaped as %20, %26 and %3D. A raw & in the player's text would
    // otherwise begin a new parameter.
    const size_t message = url.find("&message=nice%20game%20%26%20more%3Dfun");
    EXPECT_NE(platform, std::string::npos);
    EXPECT_LT(platform, version);
    // A missing version fails here, since npos is the largest size_t and cannot be below the
    // message position.
    EXPECT_LT(version, message);
    // "&message=" is nine characters long, so this compares everything after it up to the end of
    // the address and shows that the message comes last.
    EXPECT_EQ(url.substr(message + 9), "nice%20game%20%26%20more%3Dfun");
    EXPECT_NE(HttpManager::FeedbackUrl("").find("&message=Empty"), std::string::npos);

    auto* manager = Engine::GameObject::Create("HttpManager")->AddComponent<HttpManager>();
    manager->SendFeedback("nice game & more=fun");
    ASSERT_TRUE(FramesUntil([&] { return !emulator.FeedbackReceived().empty(); }));
    const nlohmann::json entry = emulator.FeedbackReceived().front();
    // The emulator reports the decoded text, so escaping and decoding together must give back what
    // the player wrote.
    EXPECT_EQ(entry["message"], "nice game & more=fun");
    EXPECT_EQ(entry["platform"], "Unknown");
    EXPECT_EQ(entry["userid"], Internal::Utilities::TavikUtilities::GetUuid());  // no Adjust id yet
    EXPECT_EQ(entry["version"], Engine::Application::version());
    // The player's words never reach the log.
    driver.AdvanceFrames(2);
    // Both spellings are searched because the address carries the escaped one, and a logged
    // address would not contain the plain text.
    EXPECT_FALSE(Log::Contains("more=fun"));
    EXPECT_FALSE(Log::Contains("more%3Dfun"));
}

TEST_F(OnlineTest, FeedbackWithoutAnAddressIsKeptInTheOutbox) {
    auto* manager = Engine::GameObject::Create("HttpManager")->AddComponent<HttpManager>();
    manager->SendFeedback("");
    driver.Frame();
    // No emulator runs in this test, so the feedback has nowhere to go. One frame is enough for it
    // to reach the file, where empty text is again replaced by "Empty".
    std::ifstream in(dataDir / HttpManager::OutboxFile);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"message\":\"Empty\""), std::string::npos);
}

TEST_F(OnlineTest, RequestsCarryTheBearerTokenAndAnEmptyJsonSendsNoBody) {
    // Nothing is sent here; the test reads the prepared request. The token is set before Init and
    // must survive it.
    Internal::Models::HTTPRequest<int> request;
    request.SetAuthorizationToken("abc");
    request.Init("http://127.0.0.1:1/x", Engine::Net::Method::Post);
    request.SetUploadHandler("");
    ASSERT_EQ(request.Prepared().headers.size(), 1u);
    EXPECT_EQ(request.Prepared().headers[0].first, "authorization");
    EXPECT_EQ(request.Prepared().headers[0].second, "BEARER abc");
    EXPECT_TRUE(request.Prepared().body.empty());
    request.SetUploadHandler("{\"a\":1}");
    EXPECT_EQ(request.Prepared().contentType, "application/json");
    // A later request of the same object carries the header too.
    request.Init("http://127.0.0.1:1/y", Engine::Net::Method::Get);
    // Still one header after the second Init: the token is carried over without being added twice.
    EXPECT_EQ(request.Prepared().headers.size(), 1u);
}

// ---- the service emulator ----

TEST(ServiceEmulatorTest, ListensOnLoopbackOnlyAndReadsItsFaultsStrictly) {
    // Covers both wildcard addresses, a private network address, a host name and an empty host.
    // Each must be refused with an error, not replaced by a default.
    for (const char* host : {"0.0.0.0", "192.168.1.10", "::", "example.org", ""}) {
        SCOPED_TRACE(host);
        ServiceEmulator emulator;
        ServiceEmulator::Options options;
        options.host = host;
        const Engine::Status started = emulator.Start(options);
        ASSERT_FALSE(started.ok());
        EXPECT_NE(started.error().find("loopback only"), std::string::npos) << started.error();
    }
    ServiceEmulator emulator;
    ServiceEmulator::Options options;
    options.host = "localhost";
    ASSERT_TRUE(emulator.Start(options).ok());
    EXPECT_GT(emulator.port(), 0);
    // "localhost" is accepted, but the base address is given in numbers, with the port that is
    // known once the emulator has started.
    EXPECT_EQ(emulator.BaseUrl(), "http://127.0.0.1:" + std::to_string(emulator.port()));
    emulator.Stop();

    std::string endpoint;
    Tools::Services::FaultSpec fault;
    ASSERT_TRUE(ServiceEmulator::ParseFault("remote-config:latency=6000", endpoint, fault));
    EXPECT_EQ(endpoint, "remote-config");
    EXPECT_EQ(fault.latencyMs, 6000);
    ASSERT_TRUE(ServiceEmulator::ParseFault("collect:error=2", endpoint, fault));
    EXPECT_EQ(fault.errorRate, 1.0);  // a share is at most everything
    EXPECT_EQ(fault.latencyMs, 6000);  // kinds given one by one add up
    // In turn: no kind, no endpoint, no value, not a number, negative, nan, and an unknown kind. A
    // share above 1 is cut to 1, as shown above, but a negative one is refused.
    for (const char* bad : {"collect", ":error=1", "collect:error=", "collect:error=abc", "collect:error=-1",
                            "collect:error=nan", "collect:slow=1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ServiceEmulator::ParseFault(bad, endpoint, fault));
    }
}

// ---- Facebook login ----

class Listener : public Engine::Component, public Api::Interfaces::IFacebookLogin {
public:
    // Counts instead of flags, so that a login reported twice is noticed.
    int started = 0, succeeded = 0;
    std::vector<std::string> failures;
    Api::Models::FacebookUserData data;
    void LoginStarted() override { ++started; }
    void LoginSuccess(const Api::Models::FacebookUserData& userData) override {
        ++succeeded;
        data = userData;
    }
    void LoginFailed(const std::string& error) override { failures.push_back(error); }
};

class FacebookLoginTest : public OnlineTest {
protected:
    // Each call builds a new login and a new listener, so the counts start at zero, while an
    // existing HTTP manager is reused.
    FacebookLogin& MakeLogin() {
        auto* object = Engine::GameObject::Create("FacebookManager");
        auto* login = object->AddComponent<FacebookLogin>();
        // The default photo is 2 pixels wide and the emulator's picture 128, so the width tells
        // which one is in use.
        login->defaultPhoto = Engine::Sprite::FromTexture(std::make_shared<Engine::Texture>(2, 2), "default");
        listener = Engine::GameObject::Create("Popup")->AddComponent<Listener>();
        // On the SDK object the HTTP manager hands the web answers over each frame.
        if (!Engine::FindObjectOfType<HttpManager>())
            Engine::GameObject::Create("HttpManager")->AddComponent<HttpManager>();
        driver.Frame();
        return *login;
    }
    // Null until MakeLogin runs, and replaced by each further call. The component belongs to its
    // game object, not to the fixture.
    Listener* listener = nullptr;
};

TEST_F(FacebookLoginTest, ARoundTripThroughTheSheetAndTheGraphStoresTheUserAndThePicture) {
    StartEmulator();
    FacebookLogin& login = MakeLogin();
    login.LoginFacebook(listener);
    EXPECT_EQ(listener->started, 1);
    ASSERT_TRUE(Engine::Services::Facebook::IsSheetShowing());
    driver.Frame();
    // The sheet closes itself with the press, so the tap reports its button gone.
    EXPECT_EQ(driver.Tap(Engine::Services::Facebook::ContinuePath).blockedBy, "destroyed");
    EXPECT_FALSE(Engine::Services::Facebook::IsSheetShowing());
    // Either outcome ends the wait, so a failed login is reported at once with its error text
    // instead of running into the time limit.
    ASSERT_TRUE(FramesUntil([&] { return listener->succeeded + static_cast<int>(listener->failures.size()) > 0; }));
    ASSERT_EQ(listener->succeeded, 1) << (listener->failures.empty() ? "" : listener->failures[0]);
    EXPECT_EQ(listener->data.FirstName, "Tess");
    EXPECT_EQ(listener->data.LastName, "Tester");
    EXPECT_EQ(listener->data.UserId, "1000000001");
    ASSERT_TRUE(listener->data.ProfilePicture);
    EXPECT_EQ(listener->data.ProfilePicture->texture->width, 128);
    EXPECT_TRUE(std::filesystem::exists(dataDir / FacebookLogin::ProfilePictureFileName));
    EXPECT_TRUE(FacebookLogin::IsFacebookLoggedIn());
    // Compares the exact stored text, including the order of the keys. The picture is not part of
    // it; it is kept as a file in the data directory.
    EXPECT_EQ(Preferences::GetString(FacebookLogin::FacebookUserSaveModelKey),
              R"({"userId":"1000000001","firstName":"Tess","lastName":"Tester"})");

    // A later run reads what was stored and never contacts Facebook.
    const int graphRequests = emulator.RequestsSeen(ServiceEmulator::GraphEndpoint);
    // Destroying the object drops what it held in memory, so the names and picture read below have
    // to come from storage.
    Engine::Destroy(&login.gameObject());
    driver.Frame();
    FacebookLogin& later = MakeLogin();
    EXPECT_EQ(later.GetFacebookUserData().FirstName, "Tess");
    later.LoginFacebook(listener);
    EXPECT_FALSE(Engine::Services::Facebook::IsSheetShowing());
    // The count of Graph requests must not have moved since the first login, which shows that the
    // stored user was enough.
    EXPECT_EQ(emulator.RequestsSeen(ServiceEmulator::GraphEndpoint), graphRequests);
    EXPECT_EQ(later.GetFacebookUserData().ProfilePicture->texture->width, 128);
}

TEST_F(FacebookLoginTest, TheTwoGraphAnswersSucceedOnceInEitherOrder) {
    auto picture = std::make_shared<Engine::Texture>(128, 128);
    const std::string names = R"({"id":"7","first_name":"Ada"})";
    for (bool namesFirst : {true, false}) {
        SCOPED_TRACE(namesFirst ? "names first" : "picture first");
        // Without a fresh store the second round would find the user saved by the first, and a
        // stored login does not go through the sheet and Graph again.
        Preferences::UseInMemory();
        StartEmulator();
        FacebookLogin& login = MakeLogin();
        login.LoginFacebook(listener);
        // The answers are handed in directly under the current attempt number and no frame runs in
        // between, so the loop decides their order and not the network.
        const int attempt = login.CurrentAttempt();
        if (namesFirst) login.OnNamesAnswer(attempt, "", names);
        login.OnPictureAnswer(attempt, "", picture);
        if (!namesFirst) login.OnNamesAnswer(attempt, "", names);
        EXPECT_EQ(listener->succeeded, 1);
        EXPECT_EQ(listener->data.FirstName, "Ada");
        EXPECT_EQ(listener->data.LastName, "");  // absent in the answer
        // A repeated answer does not succeed twice.
        login.OnNamesAnswer(attempt, "", names);
        EXPECT_EQ(listener->succeeded, 1);
        // The sheet was never tapped in this test, so the Facebook state is reset by hand before
        // the next round.
        Engine::Services::Facebook::Reset();
        Engine::Destroy(&login.gameObject());
        driver.Frame();
        emulator.Stop();
    }
}

TEST_F(FacebookLoginTest, ACancelOrAFailedGraphRequestFailsTheLoginOnce) {
    // The fault lists latency in ms, error share, garbage and drop share, in that order. An empty
    // error text means that the wording is not compared, only that the login failed.
    struct Case {
        const char* name;
        bool cancel;
        Tools::Services::FaultSpec graphFault;
        const char* error;
    };
    const Case cases[] = {
        {"cancelled", true, {}, "unknown"},
        {"Graph 500", false, {0, 1.0, false, 0.0}, "Graph answered HTTP 500"},
        {"Graph garbage", false, {0, 0.0, true, 0.0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::UseInMemory();
        ServiceEmulator::Options options;
        options.faults[ServiceEmulator::GraphEndpoint] = c.graphFault;
        StartEmulator(options);
        FacebookLogin& login = MakeLogin();
        login.LoginFacebook(listener);
        driver.Frame();
        driver.Tap(c.cancel ? Engine::Services::Facebook::CancelPath : Engine::Services::Facebook::ContinuePath);
        EXPECT_FALSE(Engine::Services::Facebook::IsSheetShowing());
        ASSERT_TRUE(FramesUntil([&] { return !listener->failures.empty(); }));
        // Runs on for half a simulated second after the first failure, so that a second report
        // would still be counted.
        driver.Advance(0.5f);
        ASSERT_EQ(listener->failures.size(), 1u);
        if (*c.error) {
            EXPECT_EQ(listener->failures[0], c.error);
        }
        EXPECT_EQ(listener->succeeded, 0);
        // A failed login must leave no stored user behind, or the next launch would take the
        // player as logged in.
        EXPECT_FALSE(FacebookLogin::IsFacebookLoggedIn());
        Engine::Destroy(&login.gameObject());
        driver.Frame();
        emulator.Stop();
    }
}

TEST_F(FacebookLoginTest, WithoutAStoredPictureTheDefaultPhotoIsUsed) {
    FacebookLogin& login = MakeLogin();
    // Compares the pointers, so it has to be the very same sprite and not an equal copy.
    EXPECT_EQ(login.GetProfilePhoto(), login.defaultPhoto);
    Preferences::SetString(FacebookLogin::FacebookUserSaveModelKey, "{not json");
    // Text that is not JSON gives no value and a log line instead of an exception.
    EXPECT_FALSE(FacebookLogin::GetFacebookUserSaveModel().has_value());
    EXPECT_TRUE(Log::Contains("Facebook user data JSON convert failed. "));
}

}  // namespace
}  // namespace TavikSdk::OnlineTesting
