#include "game/floor/ItemController.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/PoolManager.h"
#include "game/floor/ItemBase.h"
#include "game/services/FirebaseAnalyticsHelper.h"

namespace sf {

REGISTER_COMPONENT(ItemController);

void ItemController::Awake() { KeepFirst(); }

void ItemController::OnDestroy() {
  // Only the registered controller clears the instance, so a duplicate being destroyed does not
  // unregister the one in use.
  if (instance.Get() == this) instance.Reset();
}

void ItemController::InitItemPool(const std::vector<ItemType>& items) {
  InitItemPool(ItemType::MONEY);
  InitItemPool(ItemType::BOX);
  for (ItemType type : items) InitItemPool(type);
}

void ItemController::InitItemPool(ItemType itemType) {
  if (itemType == ItemType::NONE || itemType == ItemType::ALL) return;
  auto found = _dictPools.find(itemType);
  // An entry whose pool was destroyed counts as missing and is replaced.
  if (found != _dictPools.end() && found->second) return;
  const std::string name = ItemTemplateName(itemType);
  TemplateRef prefab = Resources::Load("Item/" + name);
  // The substitute pool is still filed under the requested type, so later calls find it and the
  // missing template is not reported again while that pool lives.
  if (!prefab) {
    prefab = Resources::Load("Item/01MONEY");
    FirebaseAnalyticsHelper::LogEvent("Bug_MissingItem", {EnumToString(itemType)});
  }
  GameObject* holder = GameObject::Create(name + "_Pool");
  auto* pool = holder->AddComponent<PoolManager>();
  pool->prefab = prefab;
  pool->amountFirst = kAmountFirst;
  _dictPools[itemType] = pool;
}

PoolManager* ItemController::Pool(ItemType itemType) const {
  auto found = _dictPools.find(itemType);
  return found == _dictPools.end() ? nullptr : found->second.Get();
}

// NONE and ALL get no pool, so they end in the report and nullptr.
ItemBase* ItemController::BorrowItem(ItemType itemType) {
  InitItemPool(itemType);
  PoolManager* pool = Pool(itemType);
  ItemBase* item = nullptr;
  if (pool) {
    GameObject* object = pool->BorrowObject();
    item = object ? object->GetComponent<ItemBase>() : nullptr;
    if (object && !item) pool->GiveBackObject(object);  // a template without goods on it
  }
  if (!item) FirebaseAnalyticsHelper::LogEvent("Bug_BrrowItem", {EnumToString(itemType)});
  return item;
}

}  // namespace sf
