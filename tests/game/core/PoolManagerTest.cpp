#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "game/core/ObjectPooling.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolingController.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

// Describes the object in JSON, so no asset file is needed. The path gets the "Item/" prefix but
// the object itself only the bare name, which is why copies are called Goods1 and not Item/Goods1.
TemplateRef MakeTemplate(const char* name, bool withPoolItem = true) {
  nlohmann::json root = {{"name", name}, {"components", nlohmann::json::array()}};
  if (withPoolItem) root["components"].push_back({{"type", "PoolItem"}});
  return TemplateRef(std::make_shared<Template>(std::string("Item/") + name, root));
}

class PoolManagerTest : public EngineTest {
protected:
  // The fields must be set before the frame runs, because the pool makes its first amountFirst
  // copies from them when it starts.
  PoolManager* MakePool(int amountFirst, TemplateRef prefab = MakeTemplate("Goods")) {
    auto* pool = GameObject::Create("Pool")->AddComponent<PoolManager>();
    pool->prefab = std::move(prefab);
    pool->amountFirst = amountFirst;
    pool->hidePosition = glm::vec3(0, -10, 0);
    Frames();  // the pool starts
    return pool;
  }
};

TEST_F(PoolManagerTest, StartsWithInactiveNumberedCopiesAndGrowsWhenAllAreLent) {
  PoolManager* pool = MakePool(2);
  ASSERT_EQ(pool->pool.size(), 2u);
  EXPECT_EQ(pool->pool[0]->name(), "Goods1");
  EXPECT_EQ(pool->pool[1]->name(), "Goods2");
  for (auto& item : pool->pool) {
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->isUsing);
    EXPECT_EQ(item->transform()->parent(), pool->transform());
  }
  GameObject* a = pool->BorrowObject();
  GameObject* b = pool->BorrowObject();
  GameObject* c = pool->BorrowObject();
  EXPECT_EQ(a->name, "Goods1");
  EXPECT_EQ(b->name, "Goods2");
  EXPECT_EQ(c->name, "Goods3");
  EXPECT_FALSE(a->activeSelf());  // handed out as it was; the borrower activates it
  EXPECT_EQ(pool->pool.size(), 3u);
}

TEST_F(PoolManagerTest, TheEarliestIdleCopyIsLentFirst) {
  PoolManager* pool = MakePool(2);
  GameObject* first = pool->BorrowObject();
  GameObject* second = pool->BorrowObject();
  pool->GiveBackObject(first);
  EXPECT_EQ(pool->BorrowObject(), first);
  pool->GiveBackObject(second);
  pool->GiveBackObject(first);
  EXPECT_EQ(pool->BorrowObject(), first);
  EXPECT_EQ(pool->BorrowObject<PoolItem>()->gameObject(), second);

  // Given back out of order, past copies still lent, and a copy destroyed before them.
  GameObject* third = pool->BorrowObject();
  GameObject* fourth = pool->BorrowObject();
  pool->GiveBackObject(fourth);
  pool->GiveBackObject(second);
  EXPECT_EQ(pool->BorrowObject(), second);
  EXPECT_EQ(pool->BorrowObject(), fourth);
  EXPECT_EQ(pool->BorrowObject()->name, "Goods5");
  pool->GiveBackObject(first);
  engine.Destroy(first);
  Frames();
  pool->GiveBackObject(third);
  EXPECT_EQ(pool->BorrowObject(), third);
  EXPECT_EQ(pool->BorrowObject()->name, "Goods6");
}

TEST_F(PoolManagerTest, DisablingALentItemSendsItBackOneFrameLater) {
  PoolManager* pool = MakePool(2);
  GameObject* holder = GameObject::Create("Holder");
  GameObject* lent = pool->BorrowObject();
  lent->transform()->SetParent(holder->transform());
  lent->SetActive(true);
  PoolItem* item = lent->GetComponent<PoolItem>();

  holder->SetActive(false);  // the item goes dark with its holder
  // Only the holder was switched off, so the copy's own active flag is still on; the lending ends
  // when the pending return runs in the next frame.
  EXPECT_TRUE(item->isUsing);
  Frames();
  EXPECT_FALSE(item->isUsing);
  EXPECT_EQ(lent->transform()->parent(), pool->transform());
  EXPECT_FALSE(lent->activeSelf());

  // An idle copy that is switched on and off again is not returned a second time.
  GameObject* idle = pool->pool[1]->gameObject();
  idle->SetActive(true);
  idle->SetActive(false);
  // The earlier return has finished by now, so a count of zero shows that switching the idle copy
  // off queued no new one.
  const size_t routines = engine.routines().count();
  EXPECT_EQ(routines, 0u);
  EXPECT_FALSE(pool->pool[1]->isUsing);
}

TEST_F(PoolManagerTest, APendingReturnLeavesAnItemLentAgainOrSwitchedBackOn) {
  // The item goes dark with its holder; before the next frame something else happens to
  // it. The return a frame later takes back only the lending that went dark.
  struct Case {
    const char* what;
    bool isLentAgain;  // given back and lent to a second holder within the frame
    bool isNewHolderActive;
    bool isOldHolderBackOn;
  };
  const Case cases[] = {
      {"lent again to an active holder", true, true, false},
      {"lent again to a holder still switched off", true, false, false},
      {"its holder switched back on", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PoolManager* pool = MakePool(1);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* lent = pool->BorrowObject();
    lent->transform()->SetParent(holder->transform());
    lent->SetActive(true);
    PoolItem* item = lent->GetComponent<PoolItem>();
    holder->SetActive(false);  // the return is now pending

    GameObject* owner = holder;
    if (c.isLentAgain) {
      // The pool has one copy, so the borrow below must hand out the same one. The old return is
      // then still pending while isUsing is true again, and with a dark second holder the copy is
      // inactive too. Neither flag alone tells the two lendings apart.
      pool->GiveBackObject(item);
      GameObject* second = GameObject::Create("Second");
      second->SetActive(c.isNewHolderActive);
      ASSERT_EQ(pool->BorrowObject(), lent);
      lent->transform()->SetParent(second->transform());
      lent->SetActive(true);
      owner = second;
    }
    if (c.isOldHolderBackOn) holder->SetActive(true);
    Frames(2);

    EXPECT_TRUE(item->isUsing);
    EXPECT_EQ(lent->transform()->parent(), owner->transform());
    // The sole copy is still lent, so the pool has to make another here; getting lent back would
    // mean the stale return had freed it.
    EXPECT_NE(pool->BorrowObject(), lent);  // never lent to two holders
    engine.Destroy(pool->gameObject());
    Frames();
  }
}

TEST_F(PoolManagerTest, GiveBackAllParksEveryCopy) {
  PoolManager* pool = MakePool(3);
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition(glm::vec3(4, 0, 4));
  for (int i = 0; i < 3; ++i) {
    GameObject* g = pool->BorrowObject();
    // The copies take the holder's place and a doubled scale, so parking has to restore parent,
    // position and scale as well as switch them off.
    g->transform()->SetParent(holder->transform(), false);
    g->transform()->SetLocalScale(glm::vec3(2.0f));
    g->SetActive(true);
  }
  pool->GiveBackAll();
  for (auto& item : pool->pool) {
    EXPECT_FALSE(item->isUsing);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->parent(), pool->transform());
    EXPECT_EQ(item->transform()->localPosition(), pool->hidePosition);
    EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f));
  }
  Frames(2);  // being disabled while idle sends nothing back again
  EXPECT_EQ(pool->BorrowObject()->name, "Goods1");
}

TEST_F(PoolManagerTest, ATemplateWithoutPoolItemLendsNothingAndLeavesNothing) {
  PoolManager* pool = MakePool(2, MakeTemplate("Bare", false));
  EXPECT_TRUE(pool->pool.empty());
  EXPECT_EQ(pool->BorrowObject(), nullptr);
  Frames();
  EXPECT_EQ(GameObject::Find("Bare"), nullptr);
}

TEST_F(PoolManagerTest, GivingBackAnObjectWithoutAPoolDoesNothing) {
  GameObject* loose = GameObject::Create("Loose");
  auto* item = loose->AddComponent<PoolItem>();
  item->GiveBack();
  item->WaitGiveBack();
  EXPECT_TRUE(loose->activeSelf());
}

TEST(ObjectPoolingTest, StackHandsOutTheLastStoredAndClearKeepsEight) {
  ObjectPooling<int*> stack(8);
  EXPECT_EQ(stack.New(), nullptr);
  int values[20];
  for (int& v : values) stack.Store(&v);
  EXPECT_EQ(stack.New(), &values[19]);
  // With values[19] put back the stack holds 20 again. Clear drops from the top down to the 8
  // given at construction, leaving values[0] to values[7].
  stack.Store(&values[19]);
  stack.Clear();
  EXPECT_EQ(stack.Count(), 8);
  EXPECT_EQ(stack.New(), &values[7]);
}

TEST_F(PoolManagerTest, GeneralPoolIgnoresUnknownKeysAndStoresOnce) {
  PoolingController* controller = PoolingController::Instance();
  const auto key = static_cast<GameObjectOther>(3);
  GameObject* g = GameObject::Create("Thing");
  // No pool exists for this key yet, so the object is not kept; asking for an object below is what
  // creates the entry.
  controller->StoreGameObj(key, g);
  EXPECT_TRUE(controller->poolGameObject.empty());

  GameObject* made = controller->GetGameObjectFromPool(key, MakeTemplate("Thing"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Thing");
  controller->StoreGameObj(key, g);
  // Storing the same object twice must count once, or two later requests would both receive it.
  controller->StoreGameObj(key, g);
  EXPECT_EQ(controller->poolGameObject.at(key).Count(), 1);
  EXPECT_EQ(controller->GetGameObjectFromPool(key, MakeTemplate("Thing")), g);
}

}  // namespace
}  // namespace sf::test
