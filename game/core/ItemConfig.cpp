/*
 * Answers price and shopping-size questions from the map's goods table. The price lookup and the
 * quantity bound only read the lists, while the number of goods types is rolled at random. Load
 * discards the present items and builds default ones.
 */
#include "game/core/ItemConfig.h"

#include <random>

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"

namespace sf {

SF_RECORD_FIELDS(ItemConfig,
    FIELD(items),
    FIELD(itemMaxCanBuys),
    FIELD(rateItemBuys));

int ItemConfig::GetItemPrice(ItemType itemType) const {
  for (const ItemData& item : items)
    if (item.itemType == itemType) return item.price;
  return 0;
}

int ItemConfig::GetItemMaxCanBuy(int saled) const {
  // Scans from the end, so the highest threshold reached wins: with 0, 10, 50 and 12 sold,
  // position 1 matches and gives 2.
  for (int p = static_cast<int>(itemMaxCanBuys.size()) - 1; p >= 0; --p)
    if (itemMaxCanBuys[static_cast<size_t>(p)] <= saled) return p + 1;
  return 1;
}

int ItemConfig::GetItemCountBuy(int max) const {
  if (max < 2) return 1;
  // Rolled on the game's seeded generator, so a seed plays the same customers again.
  std::mt19937_64& generator = Random::Generator();
  std::uniform_real_distribution<double> roll(0.0, 1.0);
  int i = 0;
  while (i < static_cast<int>(rateItemBuys.size())) {
    // Drawn before the limit check, so reaching the limit still uses up one draw of the seeded
    // sequence.
    const double r = roll(generator);
    if (i >= max - 1) break;
    if (!(r * 100.0 < rateItemBuys[static_cast<size_t>(i)])) break;
    ++i;
  }
  return i + 1;
}

void ItemConfig::Load() {
  items.clear();
  for (const auto& [type, name] : EnumNames<ItemType>::table) {
    if (static_cast<int>(type) < 1) continue;
    items.push_back(ItemData{type, 1, 3.0f, 0.5f});
  }
}

}  // namespace sf
