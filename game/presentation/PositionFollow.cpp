#include "game/presentation/PositionFollow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(PositionFollow, FIELD(target), FIELD(offset));

void PositionFollow::Update() {
  if (Transform* t = target.Get()) transform()->SetPosition(t->position() + offset);
}

}  // namespace sf
