#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace Core::Ui {

class SelectCombinUI;

// One picture button of the choice panel.
class SelectCombinOption : public Engine::Component {
public:
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::Image> image;  // the variation's picture; its sprite is named after the variation
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> applyButtonTargetRt;  // the apply button slides to its x
    Engine::Ref<SelectCombinUI> selectCombinUI;

    void Awake() override;

    void SetBgSprite(const Engine::SpritePtr& background);
    void SetPartCombination(const Engine::SpritePtr& sprite, SelectCombinUI* panel);
    void ButtonClicked();
};

}  // namespace Core::Ui
