#include "game/services/GraphicManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace sf {

REGISTER_COMPONENT(GraphicManager);

void GraphicManager::Awake() {
  if (!KeepFirst()) return;
  DontDestroyOnLoad(gameObject());
  if (sprIconItems.empty()) {
    isBaking = true;
    sprIconItems.resize(static_cast<size_t>(ItemType::BANH_KEM_SOCOLA) + 1);
    isLooked.assign(sprIconItems.size(), false);
  }
}

std::shared_ptr<const Sprite> GraphicManager::GetSprIconItem(ItemType itemType) {
  if (sprIconItems.empty()) return nullptr;
  const int index = static_cast<int>(itemType);
  const size_t at = index >= 0 && index < static_cast<int>(sprIconItems.size()) ? static_cast<size_t>(index) : 0;
  if (isBaking && at < isLooked.size() && !isLooked[at]) {
    isLooked[at] = true;
    sprIconItems[at] = pictureOfGoods(static_cast<ItemType>(at));
  }
  return sprIconItems[at];
}

}  // namespace sf
