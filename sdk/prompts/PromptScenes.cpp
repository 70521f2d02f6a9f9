/*
 * Builds the cross-promotion banner on request and registers a scene whose builder creates one
 * object, the AttHandler that is told which scene comes next.
 */
#include "sdk/prompts/PromptScenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "sdk/prompts/AppTrackingTransparencyUi.h"
#include "sdk/prompts/CrossPromoBannerUi.h"

namespace TavikSdk::Api {

void AddCrossPromoBanner() {
    Internal::Ui::CrossPromoBannerUi::Build();
}

void RegisterAttScene(Engine::World& world, const std::string& nextScene) {
    // The builder holds its own copy of nextScene, so it doesn't depend on the caller's string.
    world.RegisterScene(AttSceneName, [nextScene](Engine::Scene&) {
        Engine::GameObject& handler = *Engine::GameObject::Create("AttHandler");
        handler.AddComponent<Internal::Ui::AttHandler>()->nextSceneName = nextScene;
    });
}

}  // namespace TavikSdk::Api
