#include "game/runway/CustomizationDecor.h"

namespace Core::Models {

void CustomizationDecor::Start() {}

}  // namespace Core::Models
