#pragma once
// CostUpgrade: the price of one upgrade level. A cost list describes a whole track:
// element L is the price of going from level L to level L+1, so a list of length n has
// levels 0..n and level n offers nothing more.

#include "engine/assets/FieldList.h"

#include "game/core/TypeCostUpgrade.h"

namespace sf {

class CostUpgrade {
public:
  TypeCostUpgrade typeCost = TypeCostUpgrade::ADS;  // MONEY: pay quantity; ADS: a video; FREE
  int quantity = 0;                                 // money price when typeCost is MONEY

  SF_RECORD(CostUpgrade)
};

}  // namespace sf
