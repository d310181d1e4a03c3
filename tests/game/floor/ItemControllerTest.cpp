#include <gtest/gtest.h>

#include "tests/support/FloorFixture.h"
#include "engine/physics/Collider.h"
#include "game/floor/LocationBase.h"

namespace sf::test {
namespace {

class ItemControllerTest : public FloorTest {};

TEST_F(ItemControllerTest, MakesMoneyAndBoxPoolsFirstThenOnePoolPerGoodsTypeFromItsTemplate) {
  // KHOAI_TAY comes twice and NONE and ALL get no pool, so five entries leave two types; with
  // money and boxes that makes the four pools expected below.
  items->InitItemPool({ItemType::KHOAI_TAY, ItemType::NONE, ItemType::ALL, ItemType::KHOAI_TAY,
                       ItemType::KHOAI_TAY_CHIEN});
  ASSERT_EQ(items->_dictPools.size(), 4u);
  struct Case { ItemType type; const char* pool; const char* prefab; };
  for (const Case& c : {Case{ItemType::MONEY, "01MONEY_Pool", "Item/01MONEY"},
                        Case{ItemType::BOX, "02BOX_Pool", "Item/02BOX"},
                        Case{ItemType::KHOAI_TAY, "03KHOAI_TAY_Pool", "Item/03KHOAI_TAY"},
                        Case{ItemType::KHOAI_TAY_CHIEN, "18KHOAI_TAY_CHIEN_Pool", "Item/18KHOAI_TAY_CHIEN"}}) {
    PoolManager* pool = items->Pool(c.type);
    ASSERT_NE(pool, nullptr) << c.pool;
    EXPECT_EQ(pool->name(), c.pool);
    EXPECT_EQ(pool->prefab.path(), c.prefab);
    EXPECT_EQ(pool->amountFirst, 2);
  }
  Frames();  // the pools start with two copies each
  EXPECT_EQ(PooledCopies(), 8);
  ItemBase* fries = items->BorrowItem(ItemType::KHOAI_TAY_CHIEN);
  ASSERT_NE(fries, nullptr);
  EXPECT_EQ(fries->_itemType, ItemType::KHOAI_TAY_CHIEN);
  // A lent item comes out switched off, so whoever borrows it has to activate it before it shows.
  EXPECT_FALSE(fries->gameObject()->activeSelf());
  EXPECT_TRUE(Analytics::ReadEventNames().empty());
}

TEST_F(ItemControllerTest, GoodsWithoutATemplateArePicturedAsMoneyAndReported) {
  ItemBase* item = items->BorrowItem(ItemType::SPAGETI);  // no map sells spaghetti
  ASSERT_NE(item, nullptr);
  // Just the template falls back to money: the pool is still found under SPAGETI and carries that
  // name, so later borrows of the same type go on working.
  EXPECT_EQ(items->Pool(ItemType::SPAGETI)->prefab.path(), "Item/01MONEY");
  EXPECT_EQ(items->Pool(ItemType::SPAGETI)->name(), "27SPAGETI_Pool");
  const auto events = Analytics::ReadEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Bug_MissingItem");
  ASSERT_EQ(events[0].parameters.size(), 1u);
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "SPAGETI");
}

TEST_F(ItemControllerTest, BorrowingWhatHasNoPoolAnswersNoneAndIsReported) {
  EXPECT_EQ(items->BorrowItem(ItemType::NONE), nullptr);
  EXPECT_EQ(items->BorrowItem(ItemType::ALL), nullptr);
  // Both refusals return null and each adds its own event, so a repeated failure is not merged
  // into one.
  EXPECT_EQ(Analytics::ReadEventNames(), (std::vector<std::string>{"Bug_BrrowItem", "Bug_BrrowItem"}));
}

TEST_F(ItemControllerTest, ASecondControllerRemovesItselfAndTheFirstStaysRegistered) {
  EXPECT_EQ(ItemController::Live(), items);
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<ItemController>();
  EXPECT_TRUE(other->isDestroying());
  EXPECT_EQ(ItemController::Live(), items);
}

// ---- locations ------------------------------------------------------------------------

TEST(LocationBaseName, TheNumberBeforeTheFirstUnderscoreIsTheLocationIndex) {
  // Minus one means no index, which keeps 0 free as a real one. In "12_Fries_Shelf" the second
  // underscore plays no part, and a sign before the digits, as in "-1_Spot", does not count as a
  // number.
  struct Case { const char* name; int index; };
  for (const Case& c : {Case{"3_Machine", 3}, Case{"12_Fries_Shelf", 12}, Case{"Machine (3)", -1},
                        Case{"Machine_3", -1}, Case{"-1_Spot", -1}, Case{"_Spot", -1}, Case{"0_Field", 0}})
    EXPECT_EQ(LocationBase::IndexFromName(c.name), c.index) << c.name;
}

class LocationBaseTest : public FloorTest {};

TEST_F(LocationBaseTest, ThePlayerSwellsTheCarpetFromItsOwnSizeAndOtherTagsLeaveItAlone) {
  GameObject* spot = GameObject::Create("4_Spot");
  auto* location = spot->AddComponent<LocationBase>();
  GameObject* carpet = GameObject::Create("Carpet", spot);
  const glm::vec3 size{3.4f, 1, 1.6f};  // a template sizes its carpet by its scale
  carpet->transform()->SetLocalScale(size);
  location->goCarpet = carpet;
  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  auto* playerCollider = player->AddComponent<Collider>();
  GameObject* customer = GameObject::Create("Customer");
  customer->tag = "Customer";
  auto* customerCollider = customer->AddComponent<Collider>();

  location->OnTriggerEnter(*customerCollider);
  RunFor(0.3);
  EXPECT_EQ(carpet->transform()->localScale(), size);
  location->OnTriggerEnter(*playerCollider);
  RunFor(0.1);
  EXPECT_GT(carpet->transform()->localScale().x, size.x * 1.05f);
  RunFor(0.15);
  const glm::vec3 swollen = carpet->transform()->localScale();
  EXPECT_NEAR(swollen.x, size.x * 1.2f, 1e-4f);
  EXPECT_NEAR(swollen.z, size.z * 1.2f, 1e-4f);
  location->OnTriggerExit(*playerCollider);
  RunFor(0.25);
  EXPECT_EQ(carpet->transform()->localScale(), size);  // back to its own size, not to one
}

TEST_F(LocationBaseTest, QueueSpotsAreChosenAmongTheListAndNoneGivesTheOrigin) {
  auto* location = GameObject::Create("Desk")->AddComponent<LocationBase>();
  EXPECT_EQ(location->GetTransQueue(), nullptr);
  EXPECT_EQ(location->GetPosQueue(), glm::vec3(0));
  Transform* a = Point("A", {1, 0, 0});
  Transform* b = Point("B", {2, 0, 0});
  location->listTransQueue = {a, b};
  // With two equally likely spots, fifty draws miss one of them about once in 2^49 runs, so seeing
  // both is a dependable sign that the choice varies.
  bool seenA = false, seenB = false;
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 p = location->GetPosQueue();
    seenA |= p == a->position();
    seenB |= p == b->position();
    EXPECT_TRUE(p == a->position() || p == b->position());
  }
  EXPECT_TRUE(seenA && seenB);
}

}  // namespace
}  // namespace sf::test
