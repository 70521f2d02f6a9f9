#include "game/judging/Jury.h"

namespace Core::Managers {

void Jury::UpdatePointText(int) {}
void Jury::AnimatePoint() {}

}  // namespace Core::Managers
