#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/floor/ItemBox.h"
#include "game/floor/LocationShelves.h"
#include "game/floor/LocationTrash.h"
#include "tests/support/FloorFixture.h"

namespace sf::test {
namespace {

class ShelvesTrashBoxTest : public FloorTest {
protected:
  Collider* Body(const char* tag) {
    GameObject* g = GameObject::Create(tag);
    g->tag = tag;
    return g->AddComponent<Collider>();
  }
};

TEST_F(ShelvesTrashBoxTest, AShelfTakesOnlyItsGoodsAndFillsUpToItsLastAnchor) {
  auto* shelf = Place<LocationShelves>("templates/locations/Shelf", "2_PotatoShelf");
  ASSERT_NE(shelf, nullptr);
  Frames();
  ASSERT_EQ(shelf->product.positions.size(), 8u);
  // There are 8 anchors but the shelf counts as full at 6. Six potatoes fill it, the seventh and
  // eighth still get anchors 6 and 7, and the ninth finds none.
  ASSERT_EQ(shelf->product.curentMax, 6);
  ItemBase* fries = Carried(ItemType::KHOAI_TAY_CHIEN);
  shelf->PushItem(fries);
  // Goods of another kind are turned away without being set in motion.
  EXPECT_EQ(shelf->product.CountItem(), 0);
  EXPECT_FALSE(fries->isMoving);

  ItemBase* first = Carried(ItemType::KHOAI_TAY);
  shelf->PushItem(first);
  EXPECT_FALSE(shelf->IsHaveProduct());  // still flying in
  EXPECT_TRUE(shelf->IsEmpty());
  EXPECT_EQ(shelf->PopItem(), nullptr);
  RunFor(0.3);
  EXPECT_TRUE(shelf->IsHaveProduct());
  EXPECT_EQ(first->transform()->parent(), shelf->product.Anchor(0));
  for (int i = 0; i < 5; ++i) shelf->PushItem(Carried(ItemType::KHOAI_TAY));
  // No time has passed since the last five pushes, so potatoes still in flight already count
  // towards a full shelf, though they cannot be taken yet.
  EXPECT_TRUE(shelf->IsShelvesFull());
  EXPECT_TRUE(shelf->GetNeedItems().empty());
  EXPECT_EQ(shelf->GetNumberSlotBlank(), 0);
  ItemBase* seventh = Carried(ItemType::KHOAI_TAY);
  shelf->PushItem(seventh);  // a character that pushes anyway fills slot 6
  EXPECT_EQ(shelf->product.items[6].Get(), seventh);
  shelf->PushItem(Carried(ItemType::KHOAI_TAY));
  ItemBase* ninth = Carried(ItemType::KHOAI_TAY);
  shelf->PushItem(ninth);  // every anchor taken: back to the pool
  EXPECT_FALSE(ninth->isUsing);
}

TEST_F(ShelvesTrashBoxTest, TheDoorsOpenForTheFirstAllowedArrivalAndCloseWhenTheLastLeaves) {
  auto* shelf = Place<LocationShelves>("templates/locations/Shelf", "2_Shelf");
  Animator* doors = shelf->shelvesAnim.Get();
  ASSERT_NE(doors, nullptr);
  Collider* a = Body("Customer");
  Collider* b = Body("Customer");
  Collider* thief = Body("Thief");
  Collider* player = Body("Player");
  Frames();
  // The thief's tag is not among those that open the doors, so no clip has started.
  shelf->OnTriggerEnter(*thief);
  EXPECT_EQ(doors->currentClipName(), "");
  shelf->OnTriggerEnter(*a);
  EXPECT_EQ(doors->currentClipName(), "Open");
  RunFor(0.5);
  shelf->OnTriggerEnter(*b);
  // The name would still read "Open" if the clip had been restarted. After half a second the first
  // opening has run out, so a clip playing now could only be a second one.
  EXPECT_FALSE(doors->isPlaying());  // not opened twice
  shelf->OnTriggerExit(*a);
  EXPECT_FALSE(doors->isPlaying());
  shelf->OnTriggerExit(*thief);
  // The second customer was the last one counted; the thief's exit just before must not have upset
  // that count.
  shelf->OnTriggerExit(*b);
  EXPECT_EQ(doors->currentClipName(), "Close");
  // The player opens them too and swells the carpet.
  RunFor(0.5);
  shelf->OnTriggerEnter(*player);
  EXPECT_EQ(doors->currentClipName(), "Open");
  RunFor(0.3);
  EXPECT_GT(shelf->goCarpet->transform()->localScale().x, 1.1f);
}

TEST_F(ShelvesTrashBoxTest, TheTrashSwallowsAnyGoodsBackIntoTheirPools) {
  auto* trash = Place<LocationTrash>("templates/locations/Trash", "Trash", {3, 0, 0});
  ASSERT_NE(trash, nullptr);
  std::vector<ItemBase*> dumped;
  for (ItemType t : {ItemType::KHOAI_TAY, ItemType::KHOAI_TAY_CHIEN, ItemType::MONEY, ItemType::TRUNG_GA}) {
    dumped.push_back(Carried(t));
    trash->PushItem(dumped.back());
  }
  EXPECT_TRUE(trash->GetNeedItems().empty());
  RunFor(0.1);
  // At 0.1 s the goods are still on their way in, and by about 0.17 s they are back in their
  // pools, so a changed flight time shows up on one side or the other.
  for (ItemBase* item : dumped) EXPECT_TRUE(item->isUsing);
  RunFor(0.07);
  for (ItemBase* item : dumped) EXPECT_FALSE(item->isUsing);
}

TEST_F(ShelvesTrashBoxTest, ABoxReusesItsFirstPlaceAndGivesItsGoodsBackWhenTheLidHasClosed) {
  auto* box = static_cast<ItemBox*>(items->BorrowItem(ItemType::BOX));
  // The static_cast above is unchecked; this confirms that the borrowed item really is an ItemBox
  // before its members are used.
  ASSERT_NE(dynamic_cast<ItemBox*>(static_cast<ItemBase*>(box)), nullptr);
  box->gameObject()->SetActive(true);
  Frames();
  ASSERT_EQ(box->positions.size(), 4u);
  EXPECT_FALSE(box->goBlack->activeSelf());
  std::vector<ItemBase*> goods;
  // Five goods for four places: the fifth goes to place 0 again and shares it with the first.
  for (int i = 0; i < 5; ++i) {
    goods.push_back(Carried(ItemType::KHOAI_TAY));
    box->PushItem(goods.back());
  }
  RunFor(0.3);
  EXPECT_EQ(goods[3]->transform()->parent(), box->positions[3].Get());
  EXPECT_EQ(goods[4]->transform()->parent(), box->positions[0].Get());
  box->CloseBox();
  RunFor(0.3);  // the lid is still closing
  EXPECT_FALSE(box->goBlack->activeSelf());
  // Goods are held until the lid is shut, between 0.3 and 0.6 s after CloseBox, so they do not
  // vanish from a box that is still open.
  EXPECT_EQ(box->items.size(), 5u);
  RunFor(0.3);
  EXPECT_TRUE(box->goBlack->activeSelf());
  EXPECT_TRUE(box->items.empty());
  for (ItemBase* item : goods) EXPECT_FALSE(item->isUsing);
  EXPECT_TRUE(box->isUsing);  // the box leaves with the customer
}

TEST_F(ShelvesTrashBoxTest, ABoxWithNoPlaceInsideGivesAnItemStraightBackToItsPool) {
  auto* box = static_cast<ItemBox*>(items->BorrowItem(ItemType::BOX));
  box->gameObject()->SetActive(true);
  Frames();
  box->positions.clear();
  ItemBase* potato = Carried(ItemType::KHOAI_TAY);
  box->PushItem(potato);
  EXPECT_FALSE(potato->isUsing);
  EXPECT_TRUE(box->items.empty());
}

}  // namespace
}  // namespace sf::test
