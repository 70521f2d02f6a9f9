#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Random.h"
#include "sdk/core/AnalyticsParameter.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace TavikSdk::Internal::Utilities {

// Small list, text and scene helpers of the SDK, as the game's own extensions have them.
class TavikExtensions {
public:
    static void ResetRectTransform(Engine::GameObject& object, bool isFullScreen);
    static bool IsInternetAvailable();
    static std::string ToTitleCase(std::string_view text);
    static std::string GetColoredText(std::string_view color, std::string_view text);
    static std::string WithColor(std::string_view text, std::string_view color);
    // Local time as "yyyy/MM/dd HH:mm:ss".
    static std::string GetCurrentDateString();
    // Development aid: appends a line to test.txt in the data directory.
    static void WriteToTxt(std::string_view text);
    static void DestroyAllChildren(Engine::Transform& transform);
    // Takes uniformly random items out of `list` into a new one; `list` is left empty.
    template <typename T>
    static std::vector<T> ShuffleList(std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        while (!list.empty()) {
            const int at = Engine::Random::RangeExclusive(0, static_cast<int>(list.size()));
            out.push_back(std::move(list[static_cast<size_t>(at)]));
            list.erase(list.begin() + at);
        }
        return out;
    }
    template <typename T>
    static std::vector<T> SubArray(const std::vector<T>& array, size_t index, size_t length) {
        if (index >= array.size()) return {};
        const size_t end = std::min(array.size(), index + length);
        return std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(index),
                              array.begin() + static_cast<std::ptrdiff_t>(end));
    }
    static float GetDistance(const Engine::Transform& a, const Engine::Transform& b);
    static void AddItemToParameterArray(std::vector<Api::Models::AnalyticsParameter>& array,
                                        Api::Models::AnalyticsParameter item);
    static bool IsIos() { return false; }
};

}  // namespace TavikSdk::Internal::Utilities
