/*
 * Turns queued input events into per-frame state that game code can poll. The Inject calls only
 * append to a queue; BeginFrame clears the one-frame flags and text, then applies the queue in
 * order, holding some events over to the next frame. The getters read that state, so their answers
 * stay the same between two BeginFrame calls. Everything lives in one static without a lock, so
 * injecting and polling belong on one thread.
 */
#include "platform/input/Input.h"

#include <array>
#include <vector>

namespace Engine {
namespace {

constexpr const char* Names[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Return", "Escape",
    "Space", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12"};
// Checks the count only. The names must also follow the order of KeyCode, because both lookups use
// the position as the enum value.
static_assert(std::size(Names) == static_cast<size_t>(KeyCode::Count));

struct Event {
    enum Kind { Key, Text, Pointer, Move } kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    glm::vec2 position{0};
    std::string text;
};

struct InputState {
    // held lasts until a release is applied, while pressed and released are true for one frame.
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, pressed{}, released{};
    bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
    glm::vec2 pointer{0};
    std::string text;
    bool multiTouch = true;
    std::vector<Event> queue;
};

InputState& S() {
    static InputState s;
    return s;
}

size_t Index(KeyCode k) { return static_cast<size_t>(k); }

}  // namespace

// An out-of-range key, Count included, reads as "None" instead of indexing past the table.
const char* KeyName(KeyCode key) { return Names[Index(key) < std::size(Names) ? Index(key) : 0]; }

KeyCode KeyFromName(const std::string& name) {
    for (size_t i = 1; i < std::size(Names); ++i)
        if (name == Names[i]) return static_cast<KeyCode>(i);
    if (name == "Enter") return KeyCode::Return;
    // Single lower-case letters are accepted too: "c" is 2 past 'a', so it gives KeyCode::C.
    // Longer names must match case exactly.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<KeyCode>(Index(KeyCode::A) + (name[0] - 'a'));
    return KeyCode::None;
}

// The key indexes the array unchecked here and in the two getters below, so it must be less than
// Count.
bool Input::GetKey(KeyCode key) { return S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().pressed[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().released[Index(key)]; }
bool Input::GetMouseButton(int button) { return button == 0 && S().pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pointerPressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().pointerReleased; }
glm::vec2 Input::mousePosition() { return S().pointer; }
// The frame of the release still counts as one touch, so code that looks at touches first can see
// the lift.
int Input::touchCount() { return S().pointerHeld || S().pointerPressed || S().pointerReleased ? 1 : 0; }
// Refers to the live buffer, which the next BeginFrame clears; copy it to keep the text longer.
const std::string& Input::inputString() { return S().text; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }

void Input::InjectKey(KeyCode key, bool down) { S().queue.push_back({Event::Key, key, down, {}, {}}); }
void Input::InjectText(const std::string& utf8) { S().queue.push_back({Event::Text, KeyCode::None, false, {}, utf8}); }
void Input::InjectPointer(const glm::vec2& position, bool down) {
    S().queue.push_back({Event::Pointer, KeyCode::None, down, position, {}});
}
void Input::InjectPointerMove(const glm::vec2& position) {
    S().queue.push_back({Event::Move, KeyCode::None, false, position, {}});
}

void Input::BeginFrame() {
    auto& s = S();
    s.pressed.fill(false);
    s.released.fill(false);
    s.pointerPressed = s.pointerReleased = false;
    s.text.clear();
    // A press and release queued in the same frame both show: down this frame, up the next.
    std::vector<Event> later;
    for (auto& e : s.queue) {
        switch (e.kind) {
            case Event::Key: {
                size_t i = Index(e.key);
                if (e.down) {
                    // A repeated down for a key already held is no new press.
                    if (!s.held[i]) s.pressed[i] = true;
                    s.held[i] = true;
                } else if (s.pressed[i]) {
                    // Down and up queued together: this frame sets pressed and held and defers the
                    // up; next frame pressed is cleared first, so the up sets released.
                    later.push_back(e);
                } else {
                    if (s.held[i]) s.released[i] = true;
                    s.held[i] = false;
                }
                break;
            }
            case Event::Text: s.text += e.text; break;
            case Event::Pointer:
                if (e.down) {
                    s.pointer = e.position;
                    if (!s.pointerHeld) s.pointerPressed = true;
                    s.pointerHeld = true;
                } else if (s.pointerPressed) {
                    later.push_back(e);
                } else {
                    s.pointer = e.position;
                    if (s.pointerHeld) s.pointerReleased = true;
                    s.pointerHeld = false;
                }
                break;
            case Event::Move:
                // Once an event is deferred, later moves wait behind it; otherwise the pointer
                // would jump ahead of a release that came before the move.
                if (!later.empty()) later.push_back(e);
                else s.pointer = e.position;
                break;
        }
    }
    // Deferred events go first next frame, ahead of anything injected in the meantime.
    s.queue = std::move(later);
}

// Drops held keys and queued events without reporting releases; only the multi-touch setting
// survives.
void Input::Reset() {
    bool mt = S().multiTouch;
    S() = InputState{};
    S().multiTouch = mt;
}

}  // namespace Engine
