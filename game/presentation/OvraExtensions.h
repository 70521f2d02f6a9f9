#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Random.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace OVRA::Utils {

// Small list, text and scene-object helpers shared by the game's screens.
class OvraExtensions {
public:
    OvraExtensions() = delete;

    // Moves uniformly chosen elements one by one to a new list; the input is left empty.
    template <typename T>
    static std::vector<T> ShuffleList(std::vector<T>& inputList) {
        std::vector<T> shuffled;
        shuffled.reserve(inputList.size());
        while (!inputList.empty()) {
            const int index = Engine::Random::RangeExclusive(0, static_cast<int>(inputList.size()));
            shuffled.push_back(std::move(inputList[static_cast<size_t>(index)]));
            inputList.erase(inputList.begin() + index);
        }
        return shuffled;
    }

    // A copy of data[index, index + length); a range outside the data throws std::out_of_range.
    template <typename T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > data.size())
            throw std::out_of_range("SubArray: range outside the data");
        return std::vector<T>(data.begin() + index, data.begin() + index + length);
    }

    static std::string GetColoredText(std::string_view color, std::string_view text);
    static std::string WithColor(std::string_view text, std::string_view color);

    // Lower case, then the first letter of every word upper case. Only ASCII letters change case.
    static std::string ToTitleCase(std::string_view text);
    // Local time of Clock::NowUnixMs() as "yyyy/MM/dd HH:mm:ss".
    static std::string GetCurrentDateString();

    // The platform has no reachability facility yet; until one is wired here, the answer is false.
    static inline std::function<bool()> NetworkReachabilityProbe;
    static bool IsInternetAvailable();

    // Scale 1, anchors (0,0)-(1,1) for full screen or (0,0)-(1,0.94) otherwise, no offsets.
    static void ResetRectTransform(Engine::GameObject& go, bool isFullScreen);
    static void DestroyAllChildren(Engine::Transform& transform);
    static float GetDistance(const Engine::Transform& a, const Engine::Transform& b);
    // Development aid: appends the text and a line break to "Assets/Resources/test.txt" under the working
    // directory.
    static void WriteToTxt(std::string_view text);
};

}  // namespace OVRA::Utils
