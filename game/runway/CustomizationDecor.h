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
    static constexpr const char* NoNameText = "TAP TO NAME  取名";

    Engine::Ref<Engine::TextMesh> nameText;

    void Start() override;
};

}  // namespace Core::Models
