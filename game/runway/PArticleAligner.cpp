#include "game/runway/PArticleAligner.h"

namespace Core::Models {

void PArticleAligner::Start() {}
void PArticleAligner::LateUpdate() {}

}  // namespace Core::Models
