#pragma once
// A fresh engine and data directory with the game's own asset folder (item templates),
// a flight parent at the origin and an item controller, for the floor's tests.

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "tests/support/EngineFixture.h"
#include "game/core/GameData.h"
#include "game/core/PoolManager.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/floor/ItemPosition.h"

namespace sf::test {

class FloorTest : public EngineTest {
protected:
  GamePlayController* controller = nullptr;
  ItemController* items = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    GameObject* map = GameObject::Create("Map");
    GameObject* flying = GameObject::Create("ItemMove", map);
    controller = map->AddComponent<GamePlayController>();
    controller->transItemMove = flying->transform();
    items = GameObject::Create("ItemController")->AddComponent<ItemController>();
  }

  // A copy of a template of the game's assets at a world position, named as given.
  template <class T>
  T* Place(const char* templatePath, const char* name, glm::vec3 at = glm::vec3(0)) {
    GameObject* g = Instantiate(Resources::Load(templatePath));
    EXPECT_NE(g, nullptr) << templatePath;
    if (!g) return nullptr;
    g->name = name;
    g->transform()->SetPosition(at);
    return g->GetComponent<T>();
  }
  // An item of the type, lent and placed at a world point (as if carried there).
  ItemBase* Carried(ItemType type, glm::vec3 at = glm::vec3(0, 1, -3)) {
    ItemBase* item = items->BorrowItem(type);
    EXPECT_NE(item, nullptr);
    item->transform()->SetPosition(at);
    item->gameObject()->SetActive(true);
    return item;
  }

  // An object at a world position.
  static Transform* Point(const char* name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(at);
    return g->transform();
  }
  // A stack of `anchors` slots one unit apart along x from `origin`, of capacity max.
  static ItemPosition Stack(ItemType type, int anchors, int max, glm::vec3 origin = glm::vec3(0)) {
    ItemPosition s;
    s.itemType = type;
    GameObject* holder = GameObject::Create("Stack");
    holder->transform()->SetPosition(origin);
    for (int k = 0; k < anchors; ++k)
      s.positions.push_back(Point("Anchor", glm::vec3(float(k), 0, 0), holder));
    s.curentMax = max;
    s.Init();
    return s;
  }
  // Copies in every pool, and how many of them are lent.
  int PooledCopies() const {
    int n = 0;
    for (auto& [type, pool] : items->_dictPools) n += pool ? int(pool->pool.size()) : 0;
    return n;
  }
  int LentCopies() const {
    int n = 0;
    for (auto& [type, pool] : items->_dictPools)
      if (pool)
        for (auto& copy : pool->pool) n += copy && copy->isUsing ? 1 : 0;
    return n;
  }
};

}  // namespace sf::test
