/*
 * Copies text into a buffer of the process and, once SDL video runs, to the desktop clipboard as
 * well; Get reads the desktop's when video is up and the buffer otherwise.
 */
#include "platform/app/Clipboard.h"

#include <SDL.h>

#include <mutex>

#include "platform/core/Log.h"

namespace Engine {

namespace {
struct ClipboardState {
    std::mutex mutex;
    std::string text;
};
ClipboardState& S() {
    static ClipboardState s;
    return s;
}
}  // namespace

void Clipboard::Set(const std::string& text) {
    {
        std::lock_guard lock(S().mutex);
        S().text = text;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("Clipboard: can't set the desktop clipboard: {}", SDL_GetError());
}

std::string Clipboard::Get() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        char* text = SDL_GetClipboardText();
        // The text is copied before SDL_free releases it, and null becomes an empty string because
        // std::string can't be built from null.
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    std::lock_guard lock(S().mutex);
    return S().text;
}

}  // namespace Engine
