#include "game/presentation/CropRows.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/floor/LocationMachine.h"

namespace sf {

REGISTER_COMPONENT(CropRows, FIELD(machine), FIELD(rows), FIELD(minHeight, Between(0, 100)),
                   FIELD(maxHeight, Between(0, 100)));

float CropRows::Height() const {
  if (!machine) return minHeight;
  // A full stack shows ripe plants whatever the current progress. Otherwise heights 0.2 to 1.0 at
  // half progress give 0.2 + 0.8 * 0.5 = 0.6.
  const float share = machine->product.IsFullStack() ? 1.0f : machine->MakingProgress();
  return minHeight + (maxHeight - minHeight) * share;
}

void CropRows::LateUpdate() {
  const float height = Height();
  // Nothing else scales the rows: while the height stays, they keep it (an idle or ripe
  // field costs a frame no visit to its rows).
  if (height == shownHeight && rows.size() == shownRows) return;
  shownHeight = height;
  shownRows = rows.size();
  for (const Ref<Transform>& row : rows) {
    if (!row) continue;
    glm::vec3 scale = row->localScale();
    if (scale.y == height) continue;  // untouched, so a ripe or idle field counts as still
    scale.y = height;  // the plants stand on the row's origin, one unit tall when ripe
    row->SetLocalScale(scale);
  }
}

}  // namespace sf
