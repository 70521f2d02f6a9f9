#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "sdk/core/IFacebookLogin.h"
#include "sdk/online/FacebookUserData.h"
#include "sdk/online/FacebookUserSaveModel.h"

namespace TavikSdk::Internal::Managers {

// Logs the player in with Facebook, fetches the id and names and a 128 × 128 picture through two Graph
// requests (their answers may come in either order), stores both, and tells the listener once both have
// arrived. After the first success it never contacts Facebook again: later runs read the stored data.
class FacebookLogin : public Engine::Component {
public:
    static constexpr const char* FacebookLoginKey = "tavikFacebookLogin";
    static constexpr const char* FacebookUserSaveModelKey = "tavikFacebookUserData";
    static constexpr const char* FacebookImageSizeKey = "tavikFacebookImageSize";
    static constexpr const char* ProfilePictureFileName = "userPic.png";
    static constexpr const char* PicturePath = "/me/picture?type=square&height=128&width=128";
    static constexpr const char* NamesPath = "/me?fields=id,first_name,last_name";

    Engine::SpritePtr defaultPhoto;

    void Start() override;

    bool IsLoggedIn() const { return IsFacebookLoggedIn(); }
    static bool IsFacebookLoggedIn();
    static void SetFacebookLoggedIn(bool loggedIn);
    void LoginFacebook(Api::Interfaces::IFacebookLogin* listener);
    Api::Models::FacebookUserData GetFacebookUserData() const;
    void FillData();
    static std::optional<Models::FacebookUserSaveModel> GetFacebookUserSaveModel();
    static void SetFacebookUserSaveModel(const Models::FacebookUserSaveModel& model);
    Engine::SpritePtr GetProfilePhoto() const;
    static void SaveImage(const Engine::Texture& texture);
    static int GetFacebookImageSize();
    static void SetFacebookImageSize(int size);
    void CheckResult();
    void ResetFlags();

    // The Graph answers, as they arrive (public so that tests can feed them in either order).
    void OnNamesAnswer(int attempt, const std::string& error, const std::string& json);
    void OnPictureAnswer(int attempt, const std::string& error, const Engine::TexturePtr& picture);
    int CurrentAttempt() const { return attempt; }

private:
    void Fail(const std::string& error);
    Api::Interfaces::IFacebookLogin* Listener() const;

    std::optional<Models::FacebookUserSaveModel> userSaveModel;
    Engine::SpritePtr userProfilePicture;
    bool userDataRetrieved = false;
    bool profilePictureRetrieved = false;
    Engine::Ref<Engine::Object> facebookLoginListener;
    // Each login attempt numbers its answers, so a late answer of an earlier attempt changes nothing.
    int attempt = 0;
    bool attemptSettled = true;
};

}  // namespace TavikSdk::Internal::Managers
