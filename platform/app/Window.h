#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class RenderBackend;

// The desktop window: SDL2 with an OpenGL 3.3 core context, portrait by default. The mouse acts as the one
// finger, keys and typed text go to Input, and focus, minimise and close reach the World. Nothing here is
// touched in headless runs: SDL video starts only in Open (or its first half, ConnectDisplay).
class Window {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Fails without a display (the caller then runs headless) or without OpenGL 3.3.
    Status Open(int width = DefaultWidth, int height = DefaultHeight,
                const std::string& title = "Runway Rivals");
    // The two halves of an opening that show nothing, for a caller with other work to do meanwhile; Open
    // does whichever has not been done. Connecting to the display sets the process's locale for a moment
    // (for the input method), so nothing that parses or prints numbers may run beside it. Loading the GL
    // driver takes most of an opening's time (a software driver starts its compiler) and may run beside
    // other work, as long as that work leaves SDL alone.
    Status ConnectDisplay();
    Status LoadGlDriver();
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event; false once the window has been closed.
    bool PumpEvents();
    // One event, as PumpEvents handles it; false for a close request.
    bool HandleEvent(const SDL_Event& event);

    void SwapBuffers();
    void SetVSync(bool on);
    void SetTextInput(bool on);
    glm::ivec2 drawableSize() const;

    // The GL renderer drawing into this window (the context must stay current on this thread).
    Result<std::unique_ptr<RenderBackend>> CreateRenderBackend();

    // "540x960" -> (540, 960); sizes from 16 to 8192.
    static Result<glm::ivec2> ParseSize(const std::string& text);
    static KeyCode KeyFromSdl(int sdlKeycode);

private:
    glm::vec2 PointerPixels(int x, int y) const;
    void RefreshScreenSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    float pixelScale_ = 1.0f;  // drawable pixels per window coordinate (high-DPI displays)
    bool minimized_ = false;
    bool videoStarted_ = false;
    bool glDriverLoaded_ = false;  // a hold of our own on SDL's GL library, beside the window's
};

}  // namespace Engine
