/*
 * Runs each Facebook login as a numbered attempt: LoginFacebook opens the login dialog, a
 * successful answer sends the picture and names requests, and their handlers store what arrives.
 * Each handler raises its own flag and calls CheckResult if the other flag is already up, so the
 * later answer completes the attempt. CheckResult and Fail both set attemptSettled, which limits
 * an attempt to one outcome. The logged-in mark is written only on full success; once it is set,
 * Start and LoginFacebook load the stored data through FillData instead of contacting Facebook.
 */
#include "sdk/online/FacebookLogin.h"

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/Screenshot.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Preferences.h"
#include "platform/services/Facebook.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Managers {
namespace {

using Engine::Preferences;

std::filesystem::path PictureFile() {
    return Engine::Application::dataPath() / FacebookLogin::ProfilePictureFileName;
}

// A missing key gives empty text and a string gives its bare content. Other types give their JSON
// text, so an id sent as the number 42 is still usable as text.
std::string TextOf(const nlohmann::json& answer, const char* key) {
    if (!answer.contains(key)) return {};
    const nlohmann::json& value = answer[key];
    return value.is_string() ? value.get<std::string>() : Engine::Json::Dump(value);
}

}  // namespace

void FacebookLogin::Start() {
    if (IsLoggedIn()) FillData();
}

bool FacebookLogin::IsFacebookLoggedIn() {
    return Preferences::GetInt(FacebookLoginKey) == 1;
}

void FacebookLogin::SetFacebookLoggedIn(bool loggedIn) {
    Preferences::SetInt(FacebookLoginKey, loggedIn ? 1 : 0);
}

Api::Interfaces::IFacebookLogin* FacebookLogin::Listener() const {
    // Null when no listener was given or the held object does not implement the interface, so each
    // use checks the result.
    return dynamic_cast<Api::Interfaces::IFacebookLogin*>(facebookLoginListener.Get());
}

void FacebookLogin::LoginFacebook(Api::Interfaces::IFacebookLogin* listener) {
    // A listener that is not an Engine::Object becomes null here; the login still runs, but nobody
    // is told.
    facebookLoginListener = dynamic_cast<Engine::Object*>(listener);
    if (IsLoggedIn()) {
        FillData();
        return;
    }
    // Flags left up by an earlier attempt would let a single new answer complete this one with old
    // data.
    ResetFlags();
    // The number is copied into the callbacks. If attempt 1 is still open when this runs again,
    // attempt becomes 2 and answers carrying 1 are dropped.
    const int thisAttempt = ++attempt;
    // Opens the attempt to answers. The field starts as true, so an answer that arrives before the
    // first login is ignored.
    attemptSettled = false;
    if (Api::Interfaces::IFacebookLogin* l = Listener()) l->LoginStarted();
    const Engine::Ref<FacebookLogin> self(this);
    Engine::Services::Facebook::LogInWithReadPermissions(
        {"public_profile"}, [self, thisAttempt](const Engine::Services::FacebookLoginResult& result) {
            FacebookLogin* login = self.Get();
            // By the time the dialog answers, the component may be gone or a newer attempt may
            // have begun; either way the result is dropped.
            if (!login || thisAttempt != login->attempt) return;
            if (!result.error.empty()) {
                Engine::Log::Error("Facebook login error: {}", result.error);
                login->Fail(result.error);
                return;
            }
            // No error text and no login either, so the listener gets the fixed word "unknown".
            if (!result.isLoggedIn) {
                Engine::Log::Info("Facebook login FAILED!");
                login->Fail("unknown");
                return;
            }
            Engine::Log::Info("Facebook login SUCCESS!");
            // Both requests are sent without waiting for each other, so neither handler may assume
            // that the other has run.
            Engine::Services::Facebook::GraphGet(
                PicturePath, [self, thisAttempt](const Engine::Services::FacebookGraphResult& answer) {
                    // A texture means success and passes an empty error. Without one, the
                    // service's own error is passed, or a fixed text if it gave none.
                    if (FacebookLogin* l = self.Get())
                        l->OnPictureAnswer(thisAttempt, answer.texture ? std::string() : answer.error.empty()
                                                                              ? "the answer is not a picture"
                                                                              : answer.error,
                                           answer.texture);
                });
            Engine::Services::Facebook::GraphGet(
                NamesPath, [self, thisAttempt](const Engine::Services::FacebookGraphResult& answer) {
                    if (FacebookLogin* l = self.Get()) l->OnNamesAnswer(thisAttempt, answer.error, answer.text);
                });
        });
}

void FacebookLogin::OnNamesAnswer(int forAttempt, const std::string& error, const std::string& json) {
    // If the picture has already failed, the attempt is settled and names arriving later are not
    // stored.
    if (forAttempt != attempt || attemptSettled) return;
    // Request, parse and shape errors all end up in this one text, so the failure path below is
    // shared; the JSON is parsed only if the request itself succeeded.
    std::string problem = error;
    nlohmann::json answer;
    if (problem.empty()) {
        auto parsed = Engine::Json::Parse(json, "Graph names answer");
        if (!parsed || !parsed->is_object())
            problem = parsed ? "the names answer is not a JSON object" : parsed.error();
        else
            answer = std::move(parsed).value();
    }
    if (!problem.empty()) {
        Engine::Log::Error("Facebook user data request failed: {}", problem);
        userDataRetrieved = false;
        Fail(problem);
        return;
    }
    // The model must be in place before CheckResult, which hands it to the listener at once. If
    // the picture fails afterwards the stored names remain, but without the logged-in mark Start
    // does not load them.
    userSaveModel = Models::FacebookUserSaveModel{TextOf(answer, "id"), TextOf(answer, "first_name"),
                                                  TextOf(answer, "last_name")};
    SetFacebookUserSaveModel(*userSaveModel);
    userDataRetrieved = true;
    if (profilePictureRetrieved) CheckResult();
}

void FacebookLogin::OnPictureAnswer(int forAttempt, const std::string& error, const Engine::TexturePtr& picture) {
    if (forAttempt != attempt || attemptSettled) return;
    if (!picture || !error.empty()) {
        Engine::Log::Error("Facebook profile picture request failed: {}", error.empty() ? "no picture" : error);
        profilePictureRetrieved = false;
        Fail(error.empty() ? "no picture" : error);
        return;
    }
    Engine::Log::Info("Facebook profile picture retrieved!");
    // Saving comes first because it writes both the file and the size that GetProfilePhoto
    // compares. Reading the picture back gives the same sprite a later run would load, or
    // defaultPhoto if that fails, and the attempt still succeeds.
    SaveImage(*picture);
    userProfilePicture = GetProfilePhoto();
    profilePictureRetrieved = true;
    if (userDataRetrieved) CheckResult();
}

void FacebookLogin::CheckResult() {
    if (!userDataRetrieved || !profilePictureRetrieved || attemptSettled) return;
    attemptSettled = true;
    // Written before the callback, so a listener that asks IsLoggedIn from LoginSuccess gets true.
    SetFacebookLoggedIn(true);
    if (Api::Interfaces::IFacebookLogin* l = Listener()) l->LoginSuccess(GetFacebookUserData());
}

// Told once per attempt: a second failing answer of the same attempt changes nothing.
void FacebookLogin::Fail(const std::string& error) {
    if (attemptSettled) return;
    // Settled before the listener is told, so a new LoginFacebook from within LoginFailed opens
    // its own attempt and is not closed again here.
    attemptSettled = true;
    ResetFlags();
    if (Api::Interfaces::IFacebookLogin* l = Listener()) l->LoginFailed(error);
}

void FacebookLogin::ResetFlags() {
    userDataRetrieved = false;
    profilePictureRetrieved = false;
}

Api::Models::FacebookUserData FacebookLogin::GetFacebookUserData() const {
    Api::Models::FacebookUserData data;
    if (userSaveModel) {
        data.UserId = userSaveModel->userId;
        data.FirstName = userSaveModel->firstName;
        data.LastName = userSaveModel->lastName;
    }
    // Covers the time before any picture was loaded, when userProfilePicture is still null.
    data.ProfilePicture = userProfilePicture ? userProfilePicture : defaultPhoto;
    return data;
}

void FacebookLogin::FillData() {
    userSaveModel = GetFacebookUserSaveModel();
    userProfilePicture = GetProfilePhoto();
    userDataRetrieved = true;
    profilePictureRetrieved = true;
}

std::optional<Models::FacebookUserSaveModel> FacebookLogin::GetFacebookUserSaveModel() {
    const std::string text = Preferences::GetString(FacebookUserSaveModelKey);
    if (text.empty()) return std::nullopt;
    auto parsed = Engine::Json::Parse(text, FacebookUserSaveModelKey);
    if (!parsed || !parsed->is_object()) {
        Engine::Log::Error("Facebook user data JSON convert failed. {}", parsed ? "not a JSON object" : parsed.error());
        return std::nullopt;
    }
    const nlohmann::json& json = parsed.value();
    return Models::FacebookUserSaveModel{TextOf(json, "userId"), TextOf(json, "firstName"), TextOf(json, "lastName")};
}

// Written by hand because a default nlohmann object sorts its keys, which would put firstName
// first. Json::Dump quotes and escapes each value, so a name containing a quotation mark stays
// valid JSON.
void FacebookLogin::SetFacebookUserSaveModel(const Models::FacebookUserSaveModel& model) {
    // Keys in their fixed order: userId, firstName, lastName.
    const std::string json = "{\"userId\":" + Engine::Json::Dump(model.userId) +
                             ",\"firstName\":" + Engine::Json::Dump(model.firstName) +
                             ",\"lastName\":" + Engine::Json::Dump(model.lastName) + "}";
    Preferences::SetString(FacebookUserSaveModelKey, json);
}

Engine::SpritePtr FacebookLogin::GetProfilePhoto() const {
    std::error_code ec;
    if (!std::filesystem::exists(PictureFile(), ec)) return defaultPhoto;
    auto picture = Engine::Screenshot::LoadPng(PictureFile());
    // The file must load and have the width recorded by SaveImage; with no recorded size, 128 is
    // expected. Anything else falls back to defaultPhoto.
    if (!picture || picture.value()->width != GetFacebookImageSize()) return defaultPhoto;
    picture.value()->name = "userPic";
    return Engine::Sprite::FromTexture(picture.value());
}

void FacebookLogin::SaveImage(const Engine::Texture& texture) {
    // Recorded even if the write below fails; an older file of another width then no longer
    // matches and is not shown for the new user.
    SetFacebookImageSize(texture.width);
    Utilities::TavikUtilities::Print("Facebook image size: " + std::to_string(texture.width));
    if (auto saved = Engine::Screenshot::SavePng(texture, PictureFile()); !saved)
        Engine::Log::Error("Facebook profile picture not stored: {}", saved.error());
}

int FacebookLogin::GetFacebookImageSize() {
    return Preferences::GetInt(FacebookImageSizeKey, 128);
}

void FacebookLogin::SetFacebookImageSize(int size) {
    Preferences::SetInt(FacebookImageSizeKey, size);
}

}  // namespace TavikSdk::Internal::Managers
