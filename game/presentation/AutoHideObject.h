#pragma once
// AutoHideObject: switches its own object off timeAutoHide seconds after each time it is
// switched on (a switch-off before then cancels the wait).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace sf {

class AutoHideObject : public Component {
public:
  SF_COMPONENT(AutoHideObject)

  float timeAutoHide = 2;  // [Limit: 0..3600] [Units: s] shown before hiding

  void OnEnable() override;

private:
  Routine HideLater();
  RoutineHandle ieHide;
};

}  // namespace sf
