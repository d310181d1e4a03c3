#include "game/ui/TutorialDrag.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace sf {

REGISTER_COMPONENT(TutorialDrag, FIELD(goTarget));

void TutorialDrag::Update() {
  if (gameObject()->activeSelf() && goTarget && goTarget->activeInHierarchy()) gameObject()->SetActive(false);
}

}  // namespace sf
