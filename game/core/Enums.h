#pragma once

#include <cstdint>
#include <string_view>

namespace Core::Enums {

// The city of a chapter.
enum class City : int32_t {
    NewYork = 0,
    Milan = 1,
    Paris = 2,
    London = 3,
    Rome = 4,
    Tokyo = 5,
    Moscow = 6,
    Barcelona = 7,
};

// The state of one node on the chapter map.
enum class ChapterItemType : int32_t {
    Passed = 0,
    RecentlyCompleted = 1,
    Current = 2,
    Next = 3,
};

// Which screen the game manager considers active.
enum class CurrentScreen : int32_t {
    Game = 0,
    LevelComplete = 1,
    Settings = 2,
};

// Phase of the current level.
enum class GameState : int32_t {
    Start = 0,  // loaded, waiting for the player's tap
    Play = 1,
    End = 2,  // models reached the podium
};

enum class LevelType : int32_t {
    None = 0,
    Default = 1,
    Tutorial = 2,
};

// Names for log lines; empty for a value outside the enumeration.
constexpr std::string_view ToString(City value) {
    switch (value) {
        case City::NewYork:
            return "NewYork";
        case City::Milan:
            return "Milan";
        case City::Paris:
            return "Paris";
        case City::London:
            return "London";
        case City::Rome:
            return "Rome";
        case City::Tokyo:
            return "Tokyo";
        case City::Moscow:
            return "Moscow";
        case City::Barcelona:
            return "Barcelona";
    }
    return {};
}

constexpr std::string_view ToString(ChapterItemType value) {
    switch (value) {
        case ChapterItemType::Passed:
            return "Passed";
        case ChapterItemType::RecentlyCompleted:
            return "RecentlyCompleted";
        case ChapterItemType::Current:
            return "Current";
        case ChapterItemType::Next:
            return "Next";
    }
    return {};
}

constexpr std::string_view ToString(CurrentScreen value) {
    switch (value) {
        case CurrentScreen::Game:
            return "Game";
        case CurrentScreen::LevelComplete:
            return "LevelComplete";
        case CurrentScreen::Settings:
            return "Settings";
    }
    return {};
}

constexpr std::string_view ToString(GameState value) {
    switch (value) {
        case GameState::Start:
            return "Start";
        case GameState::Play:
            return "Play";
        case GameState::End:
            return "End";
    }
    return {};
}

constexpr std::string_view ToString(LevelType value) {
    switch (value) {
        case LevelType::None:
            return "None";
        case LevelType::Default:
            return "Default";
        case LevelType::Tutorial:
            return "Tutorial";
    }
    return {};
}

}  // namespace Core::Enums
