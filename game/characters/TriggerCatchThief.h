#pragma once
// TriggerCatchThief: the player's catch trigger, on a trigger collider in the player's
// hierarchy (the chase model, so a catch happens only during the chase). Touching the
// thief catches it, and the player stands still while the thief is pulled in.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class PlayerMineController;

class TriggerCatchThief : public Component {
public:
  SF_COMPONENT(TriggerCatchThief)

  Ref<PlayerMineController> playerController;  // the player on the root of this hierarchy

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sf
