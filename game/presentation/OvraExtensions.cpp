/*
 * Implements stateless helpers for rich text, dates, layout and scene objects. They share no data
 * apart from the replaceable network probe, so they can be called in any order.
 */
#include "game/presentation/OvraExtensions.h"

#include <time.h>

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace OVRA::Utils {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// Same result as WithColor with the arguments swapped; both are string views, so the compiler will
// not catch a mix-up.
std::string OvraExtensions::GetColoredText(std::string_view color, std::string_view text) {
    return WithColor(text, color);
}

std::string OvraExtensions::WithColor(std::string_view text, std::string_view color) {
    std::string out;
    out.append("<color=").append(color).append(">").append(text).append("</color>");
    return out;
}

// Works in one pass: each letter is lowered, then raised again if it starts a word, so "hELLO
// wORLD" becomes "Hello World". Digits and punctuation other than the apostrophe end a word, so
// "3d" becomes "3D".
std::string OvraExtensions::ToTitleCase(std::string_view text) {
    std::string out(text);
    bool wordStart = true;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (IsAsciiLetter(c)) {
            if (wordStart) c = static_cast<char>(c - 'a' + 'A');
            wordStart = false;
        } else {
            // An apostrophe stays inside its word ("o'neil" -> "O'neil"); non-ASCII bytes are word letters.
            wordStart = c != '\'' && static_cast<unsigned char>(c) < 0x80;
        }
    }
    return out;
}

std::string OvraExtensions::GetCurrentDateString() {
    // The clock counts milliseconds while time_t here takes whole seconds.
    const time_t seconds = static_cast<time_t>(Engine::Clock::NowUnixMs() / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    const size_t n = strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(buffer, n);
}

// The probe is tested before the call because invoking an empty std::function throws.
bool OvraExtensions::IsInternetAvailable() {
    return NetworkReachabilityProbe ? NetworkReachabilityProbe() : false;
}

void OvraExtensions::ResetRectTransform(Engine::GameObject& go, bool isFullScreen) {
    auto* rect = go.GetComponent<Engine::RectTransform>();
    if (!rect) {
        Engine::Log::Warning("ResetRectTransform: '{}' has no RectTransform", go.name);
        return;
    }
    go.transform().localScale = glm::vec3(1.0f);
    rect->anchorMin = {0.0f, 0.0f};
    // The 0.94 leaves the last 6% of the parent's height uncovered: under a parent 1000 units high
    // the rectangle is 940 high.
    rect->anchorMax = isFullScreen ? glm::vec2(1.0f, 1.0f) : glm::vec2(1.0f, 0.94f);
    // Both offsets zero: the rectangle is exactly its anchor area.
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
}

void OvraExtensions::DestroyAllChildren(Engine::Transform& transform) {
    // Collected first: destroying while walking the live child list would skip entries.
    std::vector<Engine::GameObject*> children;
    for (Engine::Transform* child : transform.children()) children.push_back(&child->gameObject());
    for (Engine::GameObject* child : children) Engine::Destroy(child);
}

float OvraExtensions::GetDistance(const Engine::Transform& a, const Engine::Transform& b) {
    return glm::distance(a.position(), b.position());
}

void OvraExtensions::WriteToTxt(std::string_view text) {
    const std::filesystem::path file = std::filesystem::path("Assets") / "Resources" / "test.txt";
    std::error_code ec;
    // The error code keeps a failed creation from throwing; if the folder is then missing, the
    // stream fails to open and the warning below reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    out << text << '\n';
    if (!out) Engine::Log::Warning("WriteToTxt: cannot write {}", file.string());
}

}  // namespace OVRA::Utils
