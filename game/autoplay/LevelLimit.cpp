#include "game/autoplay/LevelLimit.h"

#include "game/data/DataManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace Core::AutoPlay {

void LevelLimit::LateUpdate() {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    if (!data) return;
    // Every recorded result counts one finished level; the stored count carries earlier runs' levels.
    const int finished = data->Player().finishedLevelCount;
    if (!counting_) {
        counting_ = true;
        baseline_ = finished;
    }
    if (finished - baseline_ == resultsSeen_) return;
    resultsSeen_ = finished - baseline_;
    if (resultsSeen_ >= levels && !Engine::Application::quitRequested()) {
        Engine::Log::Info("{} level result(s) recorded: quitting", resultsSeen_);
        Engine::Application::Quit();
    }
}

}  // namespace Core::AutoPlay
