/*
 * Provides stateless helpers for layout, text, time and scene objects. Each works only on its
 * arguments or on the platform services it asks, so they can be called in any order.
 */
#include "sdk/core/TavikExtensions.h"

#include <cctype>
#include <ctime>
#include <fstream>
#include <glm/glm.hpp>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/Reachability.h"
#include "platform/ui/RectTransform.h"

namespace TavikSdk::Internal::Utilities {

void TavikExtensions::ResetRectTransform(Engine::GameObject& object, bool isFullScreen) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) return;
    rect->transform().localScale = glm::vec3(1.0f);
    rect->anchorMin = {0.0f, 0.0f};
    // Without full screen the rectangle stops at 94% of the parent's height: in a parent 1000
    // units high it covers 0 to 940 and leaves the top 60 free. The zero sizeDelta below makes it
    // match its anchors exactly.
    rect->anchorMax = isFullScreen ? glm::vec2(1.0f, 1.0f) : glm::vec2(1.0f, 0.94f);
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
}

bool TavikExtensions::IsInternetAvailable() {
    return Engine::Reachability::IsReachable();
}

std::string TavikExtensions::ToTitleCase(std::string_view text) {
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
        // Only white space starts a new word: "hELLO re-DO" becomes "Hello Re-do".
        start = std::isspace(u) != 0;
    }
    return out;
}

std::string TavikExtensions::GetColoredText(std::string_view color, std::string_view text) {
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

std::string TavikExtensions::WithColor(std::string_view text, std::string_view color) {
    return GetColoredText(color, text);
}

std::string TavikExtensions::GetCurrentDateString() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &local);
    return buffer;
}

void TavikExtensions::WriteToTxt(std::string_view text) {
    std::ofstream file(Engine::Application::dataPath() / "test.txt", std::ios::app);
    file << text << '\n';
}

void TavikExtensions::DestroyAllChildren(Engine::Transform& transform) {
    // The children are copied out first, so destroying them cannot disturb the list being walked.
    std::vector<Engine::GameObject*> children;
    for (Engine::Transform* child : transform.children()) children.push_back(&child->gameObject());
    for (Engine::GameObject* child : children) Engine::Destroy(child);
}

float TavikExtensions::GetDistance(const Engine::Transform& a, const Engine::Transform& b) {
    return glm::length(a.position() - b.position());
}

void TavikExtensions::AddItemToParameterArray(std::vector<Api::Models::AnalyticsParameter>& array,
                                              Api::Models::AnalyticsParameter item) {
    array.push_back(std::move(item));
}

}  // namespace TavikSdk::Internal::Utilities
