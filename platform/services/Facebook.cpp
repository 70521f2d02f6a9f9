/*
 * Runs a login and authenticated Graph requests behind static methods that share one process-wide
 * state. A login builds a sheet out of UI objects and parks the caller's callback; pressing a
 * button leads to CloseSheet, which removes the sheet, makes a session token if the player
 * continued, and then answers. GraphGet sends that token with its request, so it fails until a
 * login has succeeded. Init marks the state and calls back at once; neither the login nor the
 * requests wait for it.
 */
#include "platform/services/Facebook.h"

#include <fmt/format.h>

#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "platform/services/PngBytes.h"
#include "platform/services/ServiceEndpoints.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace Engine::Services {
namespace {

// What one session holds. The sheet reference doubles as the "login running" flag, and pending is
// the answer owed to whoever opened that sheet.
struct State {
    bool initialized = false;
    std::string accessToken;  // the session's token: in memory only
    Ref<GameObject> sheet;
    std::function<void(const FacebookLoginResult&)> pending;
};
// A function-local static, so the state is built on first use and does not depend on the order in
// which other globals start.
State& S() {
    static State state;
    return state;
}

const Color FacebookBlue = Color::FromHex(0x1877f2);
const Color Ink = Color::FromHex(0x1c1e21);
const Color Grey = Color::FromHex(0x65676b);

// Both anchors are the same point, so the box does not stretch with its parent: sizeDelta is its
// size and the offset is measured from that anchor.
RectTransform& Box(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return rt;
}

Image& Rounded(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, Color fill,
               int radius) {
    Image& image = *Box(name, parent, anchor, offset, size).gameObject().AddComponent<Image>();
    RoundedRectStyle style;
    style.radius = radius;
    image.SetSlicedSprite(UiSprites::RoundedRect(style));
    image.color = fill;
    return image;
}

// The text stretches over its parent and is centred there, so callers position a label by choosing
// or making the parent box, not the label itself.
Text& Label(const char* name, Transform& parent, const std::string& text, int size, Color color, bool bold = false) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.Stretch();
    Text& label = *rt.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

// Builds 24 random bytes as 48 hex digits. The two-digit format pads small bytes, so 10 becomes
// "0a" and the length stays constant.
std::string NewToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 24; ++i) token += fmt::format("{:02x}", device() & 0xff);
    return token;
}

// The single way a login ends, for both buttons. Only a successful result writes the token, so
// cancelling a second login leaves the token of an earlier one in place.
void CloseSheet(FacebookLoginResult result) {
    State& state = S();
    if (GameObject* sheet = state.sheet.Get()) Destroy(sheet);
    // The reference is dropped before the callback runs; otherwise a callback that starts another
    // login would be told that one is already running.
    state.sheet.Reset();
    if (result.isLoggedIn) state.accessToken = NewToken();
    // The callback is moved out of the state before it is called, so it runs once, and a new login
    // started inside it can store its own callback without being overwritten.
    if (auto callback = std::exchange(state.pending, {})) callback(result);
}

// Like a phone's system sheet: it dims the game and slides up from the bottom, over every canvas.
GameObject& BuildSheet() {
    GameObject& root = *GameObject::Create(Facebook::SheetObjectName);
    // The sheet is kept across scene loads, because a login still waiting for its answer would
    // otherwise lose its buttons and never complete.
    World::Current().DontDestroyOnLoad(&root);
    root.AddComponent<Canvas>()->sortingOrder = Facebook::SheetSortingOrder;
    Transform& canvas = root.transform();

    RectTransform& dim = RectTransform::Create("Dim", &canvas);
    dim.Stretch();
    Image& dimImage = *dim.gameObject().AddComponent<Image>();
    dimImage.color = Color(0.0f, 0.0f, 0.0f, 0.55f);

    Image& sheet = Rounded("Sheet", canvas, {0.5f, 0.0f}, {0.0f, 420.0f}, {1040.0f, 900.0f}, Color::White(), 48);
    Transform& panel = sheet.transform();
    Rounded("Grabber", panel, {0.5f, 1.0f}, {0.0f, -40.0f}, {140.0f, 14.0f}, Color::FromHex(0xccd0d5), 7);
    Image& logo = *Box("Logo", panel, {0.5f, 1.0f}, {0.0f, -170.0f}, {150.0f, 150.0f})
                       .gameObject()
                       .AddComponent<Image>();
    logo.sprite = UiSprites::Circle(150, FacebookBlue);
    Label("F", logo.transform(), StringTable::Get("facebook.logo"), 120, Color::White(), true);
    Text& title = Label("Title", Box("TitleBox", panel, {0.5f, 1.0f}, {0.0f, -320.0f}, {960.0f, 80.0f}).transform(),
                        StringTable::Get("facebook.sheet.title"), 56, Ink, true);
    (void)title;
    Label("Body", Box("BodyBox", panel, {0.5f, 1.0f}, {0.0f, -440.0f}, {940.0f, 140.0f}).transform(),
          StringTable::Get("facebook.sheet.body"), 38, Grey);

    Image& go = Rounded("ContinueButton", panel, {0.5f, 0.0f}, {0.0f, 290.0f}, {920.0f, 130.0f}, FacebookBlue, 24);
    // The object names matter here: ContinuePath and CancelPath in the header address the buttons
    // by "Sheet/ContinueButton" and "Sheet/CancelButton" under the root, so a renamed object needs
    // its path changed too.
    go.gameObject().AddComponent<Button>()->onClick.AddListener([] {
        Log::Info("Facebook: the player continued");
        // The fields are error, cancelled and isLoggedIn, in that order: no error, not cancelled,
        // logged in. The cancel button swaps the two flags and also leaves the error empty, since
        // a refusal is not a failure.
        CloseSheet({{}, false, true});
    });
    Label("Text", go.transform(), StringTable::Get("facebook.sheet.continue"), 48, Color::White(), true);

    Image& cancel =
        Rounded("CancelButton", panel, {0.5f, 0.0f}, {0.0f, 120.0f}, {920.0f, 120.0f}, Color::FromHex(0xe4e6eb), 24);
    cancel.gameObject().AddComponent<Button>()->onClick.AddListener([] {
        Log::Info("Facebook: the player cancelled the login");
        CloseSheet({{}, true, false});
    });
    Label("Text", cancel.transform(), StringTable::Get("facebook.sheet.cancel"), 46, Ink, true);
    return root;
}

}  // namespace

void Facebook::Init(std::function<void()> onInitComplete) {
    S().initialized = true;
    if (onInitComplete) onInitComplete();
}

bool Facebook::IsInitialized() {
    return S().initialized;
}

void Facebook::ActivateApp() {
    Log::Info("Facebook: app activated");
}

void Facebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const FacebookLoginResult&)> callback) {
    State& state = S();
    // One login at a time: the second caller is refused at once through its own callback, and the
    // sheet and callback of the first stay untouched.
    if (state.sheet) {
        if (callback) callback({"a login is already running", false, false});
        return;
    }
    // Joins the permissions with commas for the log, for example "public_profile,email". They are
    // not shown on the sheet and do not affect the result.
    std::string asked;
    for (const std::string& p : permissions) asked += (asked.empty() ? "" : ",") + p;
    Log::Info("Facebook: login asked for {}", asked);
    state.pending = std::move(callback);
    state.sheet = &BuildSheet();
}

bool Facebook::IsSheetShowing() {
    return static_cast<bool>(S().sheet);
}

bool Facebook::IsLoggedIn() {
    return !S().accessToken.empty();
}

// Failures found before sending call back synchronously, inside this call; answers from the
// network come later through OnCompleted. Callers must cope with both timings.
void Facebook::GraphGet(const std::string& path, std::function<void(const FacebookGraphResult&)> callback) {
    // Captures by reference, which holds because it is used only while this function is still
    // running.
    auto fail = [&](std::string error) {
        if (callback) callback({std::move(error), {}, nullptr});
    };
    const std::string base = ServiceEndpoints::Current().graph;
    if (base.empty()) return fail("no Graph address configured");
    if (!Reachability::IsReachable()) return fail("no internet connection");
    if (S().accessToken.empty()) return fail("not logged in");
    Net::WebRequest request;
    // Address and path are joined as they stand, so the path brings its own leading slash.
    request.url = base + path;
    request.headers.push_back({"Authorization", "Bearer " + S().accessToken});
    request.timeoutSeconds = 10.0f;
    // The callback is captured by copy because the response arrives after this function has
    // returned and its parameters are gone.
    Net::WebClient::Send(std::move(request))->OnCompleted([callback](const Net::WebResponse& response) {
        FacebookGraphResult result;
        // Transport errors are tested first, then the HTTP status, and only then the body, so the
        // text of an error page is never handed over as a result. At most one of error, texture
        // and text is filled.
        if (!response.error.empty()) {
            result.error = response.error;
        } else if (!response.Succeeded()) {
            result.error = fmt::format("Graph answered HTTP {}", response.code);
        } else if (response.contentType.rfind("image/png", 0) == 0) {
            if (auto picture = DecodePng(response.body); picture)
                result.texture = std::move(picture).value();
            else
                result.error = picture.error();
        } else {
            result.text = response.body;
        }
        if (callback) callback(result);
    });
}

// A login still waiting is dropped without an answer: its callback is discarded with the old
// state. The sheet is destroyed immediately, so nothing of it remains when this returns.
void Facebook::Reset() {
    State& state = S();
    if (GameObject* sheet = state.sheet.Get()) DestroyImmediate(sheet);
    state = State{};
}

}  // namespace Engine::Services
