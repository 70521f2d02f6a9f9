#include "game/runway/CustomizationDecor.h"

#include "game/data/DataManager.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/StringTable.h"

namespace Core::Models {

void CustomizationDecor::Start() {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    Engine::TextMesh* label = nameText.Get();
    if (!label) return;
    label->text = data ? data->GetFirstName() : std::string(" ");
    label->fromData = true;
    // No name yet: the label invites the tap that names the model.
    if (label->text.find_first_not_of(' ') == std::string::npos) {
        label->text = Engine::StringTable::Both(NoNameKey, "  ");
        label->fromData = false;
    }
}

}  // namespace Core::Models
