/*
 * Throws goods away: PushItem sends the item on a short arc to position and returns it to its pool
 * on landing.
 */
#include "game/floor/LocationTrash.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/floor/ItemBase.h"

namespace sf {

REGISTER_COMPONENT(LocationTrash, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(position));

void LocationTrash::PushItem(ItemBase* item) {
  if (!item) return;
  // Covers an item destroyed in flight.
  Ref<ItemBase> ref(item);
  item->MoveParabol(
      transform(), item->transform()->position(), position, glm::vec3(0.0f), kDumpSeconds,
      [ref] {
        if (ref) ref->GiveBack();
      },
      Ease::InSine);
}

}  // namespace sf
