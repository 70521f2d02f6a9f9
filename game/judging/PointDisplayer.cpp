#include "game/judging/PointDisplayer.h"

namespace Core::Managers {

void PointDisplayer::OpenDisplayers() {}
void PointDisplayer::AddAiPoint(int) {}
void PointDisplayer::AddMyPoint(int) {}
void PointDisplayer::CloseAiPointParent() {}
void PointDisplayer::CloseMyPointParent() {}
void PointDisplayer::Update() {}

}  // namespace Core::Managers
