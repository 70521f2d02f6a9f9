/*
 * Owns SDL's video subsystem, a hold on the GL library, the window and its context, and turns SDL
 * events into calls on Input and World. Opening is a chain in which each stage first completes the
 * one before it: Open calls LoadGlDriver, which calls ConnectDisplay, and Close unwinds whatever
 * part was reached. RefreshScreenSize passes the drawable size to Screen and stores the pixel
 * scale; PointerPixels needs both to convert mouse positions, so they are updated together.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderBackend.h"

namespace Engine {

Window::Window() = default;

Window::~Window() {
    Close();
}

Status Window::ConnectDisplay() {
    if (videoStarted_) return Status::Ok();
    // A variable that is set but empty counts as missing.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // Without these SDL may still find a console video driver and take over the screen; refuse instead.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        return Status::Fail("no display found (DISPLAY is not set)");

    // The mouse is the finger: no touch events made from the mouse, and real touches arrive as the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // By default SDL 2 keeps the screensaver from starting while video is up.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Status::Fail(std::string("no display found: ") + SDL_GetError());
    // SDL counts subsystem starts, so this flag pairs one start with one quit in Close.
    videoStarted_ = true;
    return Status::Ok();
}

Status Window::LoadGlDriver() {
    if (glDriverLoaded_) return Status::Ok();
    if (Status display = ConnectDisplay(); !display) return display;
    // The context's attributes (the video start resets them) before SDL probes the driver with a context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The window would load it as it opens, with the same message when it cannot.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        // The message is built before Close, whose SDL calls could replace the error text. Close
        // also undoes ConnectDisplay, so another attempt starts from the beginning.
        Status s = Status::Fail(std::string("could not open a window: ") + SDL_GetError());
        Close();
        return s;
    }
    glDriverLoaded_ = true;
    return Status::Ok();
}

Status Window::Open(int width, int height, const std::string& title) {
    if (window_) return Status::Ok();
    if (Status driver = LoadGlDriver(); !driver) return driver;

    // Width and height are in window coordinates. A high-DPI drawable can have more pixels, which
    // is why Screen is filled by RefreshScreenSize and not from these arguments.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Status s = Status::Fail(std::string("could not open a window: ") + SDL_GetError());
        Close();
        return s;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Status s = Status::Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return s;
    }
    // The swap interval belongs to the current context, so SetVSync has to come after this.
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    SetVSync(true);
    SetTextInput(true);
    float dpi = 0.0f;
    // SDL returns 0 on success. If the density can't be found, Screen keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        Screen::SetDpi(dpi);
    // Has to precede the log line, which takes the pixel size from Screen.
    RefreshScreenSize();
    Log::Info("Window {}x{} ({}x{} pixels), {}", width, height, Screen::width(), Screen::height(),
              SDL_GetCurrentVideoDriver());
    return Status::Ok();
}

// Releases in reverse order of creation: the context before its window, then the GL library, and
// video last. Each step tests and clears its own field, so a second call or one after a partial
// opening releases only what is held.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (glDriverLoaded_) SDL_GL_UnloadLibrary();
    glDriverLoaded_ = false;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

void Window::RefreshScreenSize() {
    if (!window_) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A window 540 wide with a drawable of 1080 gives a scale of 2. A width of 0 falls back to 1
    // instead of dividing by zero.
    pixelScale_ = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    Screen::SetSize(pw, ph);
}

glm::ivec2 Window::drawableSize() const {
    // Without a window the size held by Screen stands in, so headless callers still get a surface
    // size.
    if (!window_) return {Screen::width(), Screen::height()};
    int pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    return {pw, ph};
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::SetVSync(bool on) {
    // Needs a context. Only a failure to turn vsync on is logged.
    if (context_ && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
        Log::Info("Window: no vsync here ({}); frames are paced by the loop only", SDL_GetError());
}

void Window::SetTextInput(bool on) {
    if (!videoStarted_) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

Result<std::unique_ptr<RenderBackend>> Window::CreateRenderBackend() {
    using R = Result<std::unique_ptr<RenderBackend>>;
    if (!context_) return R::Fail("no window");
    // The callback holds a bare this, so the Window must outlive whatever keeps the callback.
    auto backend = GlRenderBackend::Create([this] { SwapBuffers(); });
    if (!backend) return R::Fail(backend.error());
    Log::Info("Renderer: {}", backend.value()->name());
    return R::Ok(std::move(backend).value());
}

glm::vec2 Window::PointerPixels(int x, int y) const {
    // SDL counts from the top-left in window coordinates; input wants pixels from the bottom-left.
    const float px = static_cast<float>(x) * pixelScale_;
    const float py = static_cast<float>(y) * pixelScale_;
    // With a scale of 2 and a Screen height of 1920, the mouse at (100, 50) becomes (200, 1820).
    return {px, static_cast<float>(Screen::height()) - py};
}

KeyCode Window::KeyFromSdl(int key) {
    // The three ranges map by offset, so SDLK_c, two past SDLK_a, becomes A + 2. KeyCode must keep
    // its letters, digits and function keys consecutive and in SDL's order, or keys come out
    // wrong.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

bool Window::HandleEvent(const SDL_Event& e) {
    // Events can arrive while no World exists; focus and pause messages are then dropped, but
    // minimized_ is still updated.
    const bool hasWorld = World::HasCurrent();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (hasWorld) World::Current().SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (hasWorld) World::Current().SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // minimized_ filters out repeated minimise events, so the pause is sent on the
                    // change only.
                    if (!minimized_ && hasWorld) World::Current().SendApplicationPause(true);
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // A minimised window may come back maximised, hence the two cases. Maximising
                    // a window that was not minimised sends no resume.
                    if (minimized_ && hasWorld) World::Current().SendApplicationPause(false);
                    minimized_ = false;
                    break;
                // SDL sends this for every change of size, whether made by the user or by a call,
                // while its RESIZED event covers only outside changes.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshScreenSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // There is one finger, so the other buttons are ignored.
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointer(PointerPixels(e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            // Moves are forwarded whether or not the button is down.
            Input::InjectPointerMove(PointerPixels(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; the game wants one press per physical press.
            if (e.key.repeat == 0)
                if (KeyCode k = KeyFromSdl(e.key.keysym.sym); k != KeyCode::None)
                    Input::InjectKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            // Text comes as UTF-8 in an event separate from the key's, so typing a letter can
            // produce both a key press and text.
            Input::InjectText(e.text.text);
            break;
        default:
            break;
    }
    return true;
}

bool Window::PumpEvents() {
    // With no window there is nothing to close, so the answer stays true.
    if (!window_) return true;
    SDL_Event e;
    bool open = true;
    // Draining goes on after a close request, so events queued behind it are still handled.
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) open = false;
    return open;
}

Result<glm::ivec2> Window::ParseSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    auto number = [](const std::string& s, int& out) {
        // The digit test refuses signs and spaces that stoi would accept, and at most five digits
        // always fit an int, so stoi can't throw.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= 16 && out <= 8192;
    };
    int w = 0, h = 0;
    // The missing separator is tested first, before x is used as a position. "540x" leaves an
    // empty height and "540x960x2" a height of "960x2"; number refuses both.
    if (x == std::string::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h))
        return Result<glm::ivec2>::Fail("window size must look like 540x960 (16 to 8192 each), not '" + text +
                                        "'");
    return Result<glm::ivec2>::Ok({w, h});
}

}  // namespace Engine
