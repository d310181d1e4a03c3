#pragma once
// ColliderAutoSetTrigger: an obstacle that starts as a trigger, so that nobody standing
// where it appears gets stuck in it, and turns solid once no character stands in it:
// when the last one leaves, or (with nobody inside) a second after it is switched on.
// Once solid it stays solid.
//
// A character switched off or destroyed while inside never leaves through a trigger
// exit (the physics drops its contacts silently): such entries are dropped when the
// collider checks, so it still turns solid.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace sf {

class Collider;
class GameObject;

class ColliderAutoSetTrigger : public Component {
public:
  SF_COMPONENT(ColliderAutoSetTrigger)

  std::vector<Ref<GameObject>> goEnters;  // the characters inside now

  // Turns the collider solid when nobody (active) is inside.
  void Check();

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

private:
  Routine CheckLater();
  RoutineHandle ieCheck;
};

}  // namespace sf
