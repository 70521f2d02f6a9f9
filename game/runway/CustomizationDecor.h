#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class BoxCollider;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Core::Models {

// The shop's decor around the preview model.
class CustomizationDecor : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> cameraTarget;                  // where the shop camera looks
    static constexpr const char* NoNameKey = "name.tap_to_name";  // the label's text while there is no name

    Engine::Ref<Engine::TextMesh> nameText;
    Engine::Ref<Engine::Transform> namePlate;  // the backing, scaled in x to the text
    Engine::Ref<Engine::BoxCollider> nameHit;  // what the tap's ray meets, as wide as the backing

    // Shows a name (or the invitation to give one) over the model: a long text is drawn smaller so it fits
    // the stage, and the backing and the tap area follow its width.
    void ShowName(const std::string& text, bool fromData);

    void Start() override;

    static constexpr float NameSize = 0.36f;     // world height of the label's line
    static constexpr float MaxNameWidth = 3.3f;  // wider texts are drawn smaller
    static constexpr float MinPlateWidth = 2.2f;
    static constexpr float PlatePadding = 0.4f;
};

}  // namespace Core::Models
