#pragma once
// ElementUpgradeWork: one staff slot's row of the upgrade screen, with pictures of the
// goods the worker handles.

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/ElementUpgradeSlot.h"

namespace sf {

class LayoutUpgradeWork;

class ElementUpgradeWork : public ElementUpgradeSlot {
public:
  SF_COMPONENT(ElementUpgradeWork)

  std::vector<Ref<Image>> listIconTaskWorks;  // goods pictures, shown once unlocked
  Ref<LayoutUpgradeWork> layoutUpgradeWork;   // its tab

  void InitLock(const UpgradeData& data, int index) override;
  void InitOpen(int stackLevel, int speedLevel) override;

protected:
  void RequestStack(int levelCurrent) override;
  void RequestSpeed(int levelCurrent) override;
};

}  // namespace sf
