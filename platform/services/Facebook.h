#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace Engine::Services {

struct FacebookLoginResult {
    std::string error;       // empty unless the login itself failed
    bool cancelled = false;
    bool isLoggedIn = false;
};

struct FacebookGraphResult {
    std::string error;       // empty on success
    std::string text;        // the answer's text (JSON) when it is not a picture
    TexturePtr texture;      // the picture, when the answer is one
};

// Facebook on this desktop: start-up, app activation, the login sheet and Graph requests. The login asks
// the player on a system-style sheet drawn over everything ("Continue" / "Cancel"); the Graph requests go
// to the configured Graph address with the session's access token as a bearer token (never logged).
class Facebook {
public:
    static constexpr const char* SheetObjectName = "FacebookLoginSheet";
    static constexpr const char* ContinuePath = "FacebookLoginSheet/Sheet/ContinueButton";
    static constexpr const char* CancelPath = "FacebookLoginSheet/Sheet/CancelButton";
    static constexpr int SheetSortingOrder = 30000;

    static void Init(std::function<void()> onInitComplete);
    static bool IsInitialized();
    static void ActivateApp();
    // Shows the sheet; the answer comes on the main thread when the player has chosen.
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const FacebookLoginResult&)> callback);
    static bool IsSheetShowing();
    static bool IsLoggedIn();
    // GET of a Graph path such as "/me?fields=id". Main-thread callback.
    static void GraphGet(const std::string& path, std::function<void(const FacebookGraphResult&)> callback);
    // Back to "never initialised", sheet closed (tests).
    static void Reset();
};

}  // namespace Engine::Services
