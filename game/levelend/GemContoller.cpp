#include "game/levelend/GemContoller.h"

#include <string>

#include "game/data/DataManager.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

void GemContoller::UpdateGemTextFromData() {
    if (const Managers::DataManager* data = Managers::DataManager::Instance())
        lastGemBeforeEarn = data->Player().gemCount;
    if (gemText) gemText->text = std::to_string(lastGemBeforeEarn);
}

}  // namespace Core::Ui
