/*
 * Checks that copied text reads back both without SDL video, when a buffer in the process holds
 * it, and with video up, when the desktop clipboard does. Both tests skip if video is already
 * running, because each has to begin without it.
 */
#include "platform/app/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ClipboardTest, CopyThenPasteWithoutADesktop) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL video is up in this process";
    for (const std::string text : {"invite code RR-42", "", "ünïcödé ✨ 👗", "two\nlines"}) {
        Clipboard::Set(text);
        EXPECT_EQ(Clipboard::Get(), text);
    }
}

TEST(ClipboardTest, GoesToSdlOnceVideoIsUp) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL video is already up in this process";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!up) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();

    Clipboard::Set("from the game");
    char* seen = SDL_GetClipboardText();
    EXPECT_STREQ(seen, "from the game");
    // SDL hands out its own allocation here, so SDL_free has to release it.
    SDL_free(seen);
    SDL_SetClipboardText("from the desktop");
    EXPECT_EQ(Clipboard::Get(), "from the desktop");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(Clipboard::Get(), "from the game") << "without video the process buffer holds the last copy";
}

}  // namespace
}  // namespace Engine
