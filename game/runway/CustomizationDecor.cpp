/*
 * Fits the name label over the shop model: the text is set and measured at full size, shrunk if
 * too wide, and the resulting width then sizes the backing and the tap area alike.
 */
#include "game/runway/CustomizationDecor.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/StringTable.h"

namespace Core::Models {

void CustomizationDecor::Start() {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    const std::string name = data ? data->GetFirstName() : std::string(" ");
    // No name yet: the label invites the tap that names the model.
    if (name.find_first_not_of(' ') == std::string::npos)
        ShowName(Engine::StringTable::Both(NoNameKey, "  "), false);
    else
        ShowName(name, true);
}

void CustomizationDecor::ShowName(const std::string& text, bool fromData) {
    Engine::TextMesh* label = nameText.Get();
    if (!label) return;
    label->text = text;
    label->fromData = fromData;
    // Back to full size before measuring, or a long name shown earlier would leave the next one
    // small.
    label->characterSize = NameSize;
    float width = label->size().x;
    if (width > MaxNameWidth) {
        // A text 4.4 wide is drawn at 0.36 * 3.3 / 4.4 = 0.27.
        label->characterSize = NameSize * MaxNameWidth / width;
        width = MaxNameWidth;
    }
    // Ranges from 2.2 for short names to 3.3 + 0.4 = 3.7 for shrunk ones.
    const float plate = std::max(MinPlateWidth, width + PlatePadding);
    if (Engine::Transform* backing = namePlate.Get()) backing->localScale.x = plate;
    if (Engine::BoxCollider* hit = nameHit.Get()) hit->size.x = plate;
}

}  // namespace Core::Models
