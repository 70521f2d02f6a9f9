#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class TextMesh;
class Transform;
}  // namespace Engine

namespace Core::Models {

// The shop's decor around the preview model.
class CustomizationDecor : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> cameraTarget;  // where the shop camera looks
    static constexpr const char* NoNameKey = "name.tap_to_name";  // the label's text while there is no name

    Engine::Ref<Engine::TextMesh> nameText;

    void Start() override;
};

}  // namespace Core::Models
