#include "platform/ui/LayoutController.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace Engine {

namespace {
std::vector<ILayoutController*>& Registry() {
    static std::vector<ILayoutController*> registry;
    return registry;
}
}  // namespace

ILayoutController::ILayoutController() {
    Registry().push_back(this);
}

ILayoutController::~ILayoutController() {
    auto& registry = Registry();
    registry.erase(std::find(registry.begin(), registry.end(), this));
}

const std::vector<ILayoutController*>& ILayoutController::All() {
    return Registry();
}

Component* ILayoutController::AsComponent() const {
    // Resolved on first use: during construction the cast would not see the whole object yet.
    if (!resolved_) {
        component_ = dynamic_cast<Component*>(const_cast<ILayoutController*>(this));
        resolved_ = true;
    }
    return component_;
}

}  // namespace Engine
