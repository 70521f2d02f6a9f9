/*
 * Feeds hand-built SDL events to a Window and checks what reaches the game. Mouse, key and text
 * events go through HandleEvent and are read from Input after the next driver frame, so the tests
 * keep that order, while focus and pause messages arrive without a frame in between. Key mapping,
 * size parsing and opening without a display are checked by direct calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/app/Window.h"
#include "platform/core/GameObject.h"

namespace Engine {
namespace {

// These feed made-up SDL events to a window that was never opened, so they need no display.

SDL_Event MouseButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e;
    // SDL_Event is a union and starts out with indeterminate bytes, so it is cleared whole before
    // the few fields that matter are set.
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    // SDL sends more key-down events while a key is held, and this flag is what marks them.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<uint8_t>(id);
    return e;
}

// Both callbacks write to one list, which keeps the order between focus and pause messages.
class AppMessages : public Component {
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

struct Desk {
    // Members are initialised before the constructor body runs, so the old size is read before 540
    // x 960 replaces it. Screen is static, and the destructor puts that size back for other tests.
    int oldWidth = Screen::width(), oldHeight = Screen::height();
    GameDriver driver;
    Window window;
    Desk() { Screen::SetSize(540, 960); }
    ~Desk() { Screen::SetSize(oldWidth, oldHeight); }
};

TEST(WindowEventTest, LeftMouseIsTheFingerWithYFromTheBottom) {
    Desk d;
    EXPECT_TRUE(d.window.HandleEvent(MouseButton(true, 10, 20)));
    d.driver.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top: 20 rows down on a screen 960 high is 960 - 20 = 940 from the
    // bottom.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 940));

    SDL_Event move;
    std::memset(&move, 0, sizeof move);
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 0;
    d.window.HandleEvent(move);
    // The move and the release fall in the same frame, which must report the button up and the
    // final position together.
    d.window.HandleEvent(MouseButton(false, 300, 0));
    d.driver.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 960)) << "the top row is the screen height";

    // The left button was released above, so button 0 could only read as held if the right one
    // were taken for it.
    d.window.HandleEvent(MouseButton(true, 50, 50, SDL_BUTTON_RIGHT));
    d.driver.Frame();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "other buttons are not the finger";
}

TEST(WindowEventTest, KeysMapOncePerPressAndTextArrives) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Letters, digits and function keys are tried at both ends of their ranges. Keypad Enter
    // shares Return, the Android back key shares Escape, and a key with no counterpart gives None.
    const Case cases[] = {{SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},
                          {SDLK_9, KeyCode::Alpha9},
                          {SDLK_RETURN, KeyCode::Return},
                          {SDLK_KP_ENTER, KeyCode::Return},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_BACKSPACE, KeyCode::Backspace},
                          {SDLK_DELETE, KeyCode::Delete},
                          {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_DOWN, KeyCode::DownArrow},
                          {SDLK_F1, KeyCode::F1},
                          {SDLK_F12, KeyCode::F12},
                          {SDLK_LSHIFT, KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(Window::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    Desk d;
    d.window.HandleEvent(Key(true, SDLK_SPACE));
    d.driver.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    d.window.HandleEvent(Key(true, SDLK_SPACE, true));  // auto-repeat while held
    d.driver.Frame();
    // The press belongs to its first frame alone; if a repeat counted as one, holding the key
    // would fire it over and over.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    SDL_Event text;
    std::memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    // The event carries UTF-8 in a fixed array. This text takes 3 + 1 bytes and a terminator,
    // which mixes a multi-byte character with a plain one.
    std::strcpy(text.text.text, "好a");
    d.window.HandleEvent(text);
    d.driver.Frame();
    EXPECT_EQ(Input::inputString(), "好a");
}

TEST(WindowEventTest, FocusMinimiseAndCloseReachTheGame) {
    Desk d;
    auto* probe = GameObject::Create("Probe")->AddComponent<AppMessages>();
    d.driver.Frame();
    for (auto id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        EXPECT_TRUE(d.window.HandleEvent(WindowEvent(id)));
    // Six events give four messages, since the second minimise and the second restore change
    // nothing.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}))
        << "a repeated minimise or restore is one pause or resume";

    // A true result means carry on and false means the game should end, whether the window is
    // closed or SDL asks to quit.
    EXPECT_FALSE(d.window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    EXPECT_FALSE(d.window.HandleEvent(quit));
}

TEST(WindowEventTest, SizeArgument) {
    struct Case {
        const char* text;
        bool ok;
        glm::ivec2 size;
    };
    // Either case of the x is accepted, and so are sides of 16 and 8192, while 15 and 9000 are
    // refused. The whole text has to fit the pattern, so a space inside a number or a third part
    // fails.
    const Case cases[] = {{"540x960", true, {540, 960}}, {"720X1280", true, {720, 1280}},
                          {"16x8192", true, {16, 8192}}, {"540", false, {}},
                          {"x960", false, {}},           {"540x", false, {}},
                          {"15x960", false, {}},         {"540x9000", false, {}},
                          {"-5x960", false, {}},         {"54 0x960", false, {}},
                          {"540x960x2", false, {}}};
    for (const Case& c : cases) {
        auto parsed = Window::ParseSize(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << c.text;
        // The value is read only after a success that was expected; a wrong success has already
        // failed on the line above.
        if (parsed && c.ok) {
            EXPECT_EQ(parsed.value(), c.size) << c.text;
        }
    }
}

TEST(WindowEventTest, NoDisplayIsAnErrorNotACrash) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Changing the environment may invalidate the pointers getenv returned, so the texts are
    // copied first. Later the pointers serve only to tell whether a variable was set.
    const std::string saved[3] = {display ? display : "", wayland ? wayland : "", driver ? driver : ""};
    // With all three unset, the outcome does not depend on the desktop or the SDL driver setting
    // of the machine running the test.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    Window window;
    Status opened = window.Open();
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("no display found"), std::string::npos) << opened.error();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "headless never starts SDL video";
    // Only variables that existed are put back, because one set to an empty string is not the same
    // as one that is unset.
    if (display) setenv("DISPLAY", saved[0].c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", saved[1].c_str(), 1);
    if (driver) setenv("SDL_VIDEODRIVER", saved[2].c_str(), 1);
}

}  // namespace
}  // namespace Engine
