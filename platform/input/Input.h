#pragma once

#include <glm/glm.hpp>
#include <string>

namespace Engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Return, Escape, Space, Backspace, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

const char* KeyName(KeyCode key);
KeyCode KeyFromName(const std::string& name);  // "C", "1", "Return" ...; None when unknown

// Keyboard and the single pointer (mouse as one finger), as game code polls them.
// Events arrive through the Inject calls and take effect at the next frame's input step.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();  // pixels, origin bottom-left
    static int touchCount();
    static const std::string& inputString();  // text typed this frame
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    static void InjectKey(KeyCode key, bool down);
    static void InjectText(const std::string& utf8);
    static void InjectPointer(const glm::vec2& position, bool down);
    static void InjectPointerMove(const glm::vec2& position);

    // Called at the input step of each frame: makes the queued events current.
    static void BeginFrame();
    static void Reset();
};

}  // namespace Engine
