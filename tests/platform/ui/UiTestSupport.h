#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Engine::UiTesting {

// Sets the screen for one test and puts the previous size and insets back afterwards.
class ScreenScope {
public:
    ScreenScope(int width, int height)
        : width_(Screen::width()), height_(Screen::height()), insets_(Screen::safeAreaInsets()) {
        Screen::SetSize(width, height);
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
    }
    ~ScreenScope() {
        Screen::SetSize(width_, height_);
        Screen::SetSafeAreaInsets(insets_.x, insets_.y, insets_.z, insets_.w);
    }
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

private:
    int width_, height_;
    glm::ivec4 insets_;
};

// A driver with the UI installed on a 1080 x 1920 screen, so canvas units are screen pixels.
struct UiWorld {
    ScreenScope screen{1080, 1920};
    GameDriver driver;
    UiWorld() { InstallUi(driver.world()); }

    Canvas& AddCanvas(const std::string& name, int sortingOrder = 0) {
        auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return *canvas;
    }
};

// A rect anchored at its parent's lower-left corner, so `centre` is in the parent's units from there.
inline RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 centre, glm::vec2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return rt;
}

inline Image& Panel(const std::string& name, Transform& parent, glm::vec2 centre, glm::vec2 size) {
    return *Box(name, parent, centre, size).gameObject().AddComponent<Image>();
}

// A button with an image, counting its clicks.
struct CountingButton {
    Button* button = nullptr;
    Image* image = nullptr;
    std::shared_ptr<int> clicks = std::make_shared<int>(0);

    CountingButton(const std::string& name, Transform& parent, glm::vec2 centre, glm::vec2 size) {
        image = &Panel(name, parent, centre, size);
        button = image->gameObject().AddComponent<Button>();
        button->onClick.AddListener([c = clicks] { ++*c; });
    }
};

inline void Press(GameDriver& driver, glm::vec2 at) {
    Input::InjectPointer(at, true);
    driver.Frame();
}
inline void MoveTo(GameDriver& driver, glm::vec2 at) {
    Input::InjectPointerMove(at);
    driver.Frame();
}
inline void Release(GameDriver& driver, glm::vec2 at) {
    Input::InjectPointer(at, false);
    driver.Frame();
}
inline void Click(GameDriver& driver, glm::vec2 at) {
    Press(driver, at);
    Release(driver, at);
}

}  // namespace Engine::UiTesting
