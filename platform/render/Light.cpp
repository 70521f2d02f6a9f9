/*
 * Keeps one process-wide list of enabled lights in the order they were enabled; disabling takes a
 * light out, so the main light passes to the next oldest.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

const std::vector<Light*>& Light::All() {
    return Registry();
}

Light* Light::Main() {
    return Registry().empty() ? nullptr : Registry().front();
}

void Light::OnEnable() {
    Registry().push_back(this);
}

void Light::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace Engine
