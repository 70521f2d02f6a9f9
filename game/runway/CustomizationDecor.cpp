#include "game/runway/CustomizationDecor.h"

#include "game/data/DataManager.h"
#include "platform/render/TextMesh.h"

namespace Core::Models {

void CustomizationDecor::Start() {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    if (Engine::TextMesh* label = nameText.Get())
        label->text = data ? data->GetFirstName() : std::string(" ");
}

}  // namespace Core::Models
