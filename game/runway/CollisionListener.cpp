#include "game/runway/CollisionListener.h"

namespace Core::Models {

void CollisionListener::OnTriggerEnter(Engine::Collider&) {}

}  // namespace Core::Models
