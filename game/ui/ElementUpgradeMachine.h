#pragma once
// ElementUpgradeMachine: one machine slot's row of the upgrade screen.

#include "engine/core/Ref.h"
#include "game/ui/ElementUpgradeSlot.h"

namespace sf {

class LayoutUpgradeMachine;

class ElementUpgradeMachine : public ElementUpgradeSlot {
public:
  SF_COMPONENT(ElementUpgradeMachine)

  Ref<LayoutUpgradeMachine> layoutUpgradeMachine;  // its tab

protected:
  void RequestStack(int levelCurrent) override;
  void RequestSpeed(int levelCurrent) override;
};

}  // namespace sf
