#include "game/flow/EnvironmentManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"

namespace Core::Managers {

int EnvironmentManager::EnvironmentIndex(int chapterId) const {
    const int count = static_cast<int>(environments.size());
    if (count == 0) return -1;
    // Floored remainder, so even a chapter id below 1 names an environment.
    const int index = (chapterId - 1) % count;
    return index < 0 ? index + count : index;
}

void EnvironmentManager::ChangeEnvironment(int chapterId) {
    const int index = EnvironmentIndex(chapterId);
    if (index < 0) {
        Engine::Log::Warning("EnvironmentManager '{}': no environments to show for chapter {}",
                             gameObject().name, chapterId);
        return;
    }
    for (size_t i = 0; i < environments.size(); ++i)
        if (Engine::GameObject* environment = environments[i].Get())
            environment->SetActive(static_cast<int>(i) == index);

    const auto at = static_cast<size_t>(index);
    if (at < skybox.size() && at < fogColors.size() && at < fogDensities.size()) {
        Engine::RenderSettings::skybox = skybox[at];
        Engine::RenderSettings::fogColor = fogColors[at];
        Engine::RenderSettings::fogDensity = fogDensities[at];
    } else {
        // The lists are scene data of equal length; a short one is a set-up fault, kept visible here.
        Engine::Log::Error("EnvironmentManager '{}': sky and fog lists are shorter than the {} environments",
                           gameObject().name, environments.size());
    }
}

}  // namespace Core::Managers
