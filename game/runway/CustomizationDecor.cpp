#include "game/runway/CustomizationDecor.h"

#include "game/data/DataManager.h"
#include "platform/render/TextMesh.h"

namespace Core::Models {

void CustomizationDecor::Start() {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    if (Engine::TextMesh* label = nameText.Get())
        label->text = data ? data->GetFirstName() : std::string(" ");
    // No name yet: the label invites the tap that names the model.
    if (Engine::TextMesh* label = nameText.Get();
        label && label->text.find_first_not_of(' ') == std::string::npos)
        label->text = NoNameText;
}

}  // namespace Core::Models
