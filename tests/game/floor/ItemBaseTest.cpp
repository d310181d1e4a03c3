#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/FloorFixture.h"
#include "engine/tween/Ease.h"

namespace sf::test {
namespace {

constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure names the coordinate that is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ItemArc, PeaksHalfTheHeightDifferencePlusPointEightAboveTheLineHalfWay) {
  struct Case { glm::vec3 a, b; float peakAboveLine; };
  // The height difference counts without its sign: falling from 3 to 0 gives 1.5 + 0.8 = 2.3, and
  // rising from 0 to 2 gives 1 + 0.8 = 1.8.
  for (const Case& c : {Case{{0, 1, 0}, {4, 1, 2}, 0.8f}, Case{{0, 0, 0}, {2, 2, 0}, 1.8f},
                        Case{{1, 3, 1}, {1, 0, 1}, 2.3f}}) {
    const float h = ItemBase::ArcHeight(c.a, c.b);
    EXPECT_FLOAT_EQ(h, c.peakAboveLine);
    const glm::vec3 mid = ItemBase::Arc(c.a, c.b, h, 0.5f);
    ExpectNear(mid, (c.a + c.b) * 0.5f + glm::vec3(0, c.peakAboveLine, 0));
    ExpectNear(ItemBase::Arc(c.a, c.b, h, 0.0f), c.a);
    ExpectNear(ItemBase::Arc(c.a, c.b, h, 1.0f), c.b);
    ExpectNear(ItemBase::Arc(c.a, c.b, h, 1.7f), c.b);  // clamped
  }
}

class ItemFlightTest : public FloorTest {
protected:
  ItemBase* Potato() {
    ItemBase* item = items->BorrowItem(ItemType::KHOAI_TAY);
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_NE(item, nullptr);
    return item;
  }
};

TEST_F(ItemFlightTest, AnArcIntoAParentLandsOnItsPointAndRunsTheEndActionOnce) {
  Transform* parent = Point("Hand", {2, 1, 0});
  ItemBase* item = Potato();
  int ends = 0;
  item->MoveParabol(parent, {0, 1, 0}, {0, 0, 0}, {0, 90, 0}, 0.2f, [&] { ++ends; }, Ease::InSine);
  EXPECT_TRUE(item->isMoving);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  // This kind of flight joins its target at the start and moves in the parent's space. The start
  // point is still given in world space, as the next check shows.
  EXPECT_EQ(item->transform()->parent(), parent);
  ExpectNear(item->transform()->position(), {0, 1, 0});
  RunFor(0.1);  // half the time, eased in sine: 1 - cos(pi/4) of the way
  const float t = 1.0f - std::cos(0.5f * 3.14159265f / 2.0f);
  // The parent stands at (2, 1, 0), so the world start (0, 1, 0) is (-2, 0, 0) locally. Both ends
  // are level, which leaves the bare 0.8 as height. t is about 0.29, and the wider tolerance
  // allows for time adding up in frames.
  ExpectNear(item->transform()->localPosition(), ItemBase::Arc({-2, 0, 0}, {0, 0, 0}, 0.8f, t), 1e-3f);
  RunFor(0.15);
  EXPECT_FALSE(item->isMoving);
  EXPECT_EQ(ends, 1);
  ExpectNear(item->transform()->position(), {2, 1, 0});
  ExpectNear(item->transform()->localScale(), {1, 1, 1});
  ExpectNear(item->transform()->localEulerAngles(), {0, 90, 0}, 1e-2f);
  // Runs on past the landing to show that the end action is not repeated.
  RunFor(0.3);
  EXPECT_EQ(ends, 1);
}

TEST_F(ItemFlightTest, ASecondFlightCancelsTheFirstWhoseEndActionNeverRuns) {
  Transform* first = Point("First", {5, 0, 0});
  Transform* second = Point("Second", {-5, 0, 0});
  ItemBase* item = Potato();
  int firstEnds = 0, secondEnds = 0;
  item->MoveNormal(first, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.25f, [&] { ++firstEnds; }, Ease::InSine);
  RunFor(0.1);
  item->MoveParabolGlobal(second, item->transform()->position(), 0.25f, [&] { ++secondEnds; }, Ease::InSine);
  // Longer than the 0.15 s the first flight had left and the whole 0.25 s of the second, so either
  // end action would have run by now.
  RunFor(0.5);
  EXPECT_EQ(firstEnds, 0);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_EQ(item->transform()->parent(), second);
  ExpectNear(item->transform()->position(), {-5, 0, 0});
}

TEST_F(ItemFlightTest, AGlobalArcFollowsATargetThatMovesAndEndsAsItsChild) {
  Transform* walker = Point("Walker", {3, 0, 0});
  ItemBase* item = Potato();
  bool landed = false;
  item->MoveParabolGlobal(walker, {0, 0, 0}, 0.25f, [&] { landed = true; }, Ease::InSine);
  // Unlike MoveParabol, a global flight waits under the shared flight parent and joins its target
  // only on landing.
  EXPECT_EQ(item->transform()->parent(), controller->transItemMove.Get());
  for (int i = 0; i < 20; ++i) {
    // The target moves a little before each frame, so an arc aimed at its starting point would end
    // behind it.
    walker->SetPosition(walker->position() + glm::vec3(0, 0, 0.1f));
    Frames();
  }
  ASSERT_TRUE(landed);
  EXPECT_EQ(item->transform()->parent(), walker);
  ExpectNear(item->transform()->localPosition(), {0, 0, 0});
  ExpectNear(item->transform()->position(), walker->position());
}

TEST_F(ItemFlightTest, AnArcBetweenWorldPointsStaysWhereItLandsUnderTheFlightParent) {
  ItemBase* item = Potato();
  bool landed = false;
  item->MoveParabolGlobal({0, 0, 0}, {1, 0, 1}, {0, 45, 0}, 0.2f, [&] { landed = true; }, Ease::InSine);
  RunFor(0.1);
  // Half the time is only about 0.29 of the way under InSine, so the item is still below its peak
  // of 0.8.
  EXPECT_GT(item->transform()->position().y, 0.5f);  // up on its arc
  RunFor(0.2);
  EXPECT_TRUE(landed);
  EXPECT_EQ(item->transform()->parent(), controller->transItemMove.Get());
  ExpectNear(item->transform()->position(), {1, 0, 1});
}

TEST_F(ItemFlightTest, AnItemSwitchedOffInFlightStopsAndGoesBackToItsPoolNextFrame) {
  Transform* hand = Point("Hand", {1, 0, 0});
  ItemBase* item = Potato();
  bool landed = false;
  item->MoveParabol(hand, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.2f, [&] { landed = true; }, Ease::InSine);
  // The item is already a child of the hand, so switching the hand off switches it off too. The
  // flight stops at once, but the item counts as in use until a later frame returns it to the
  // pool.
  hand->gameObject()->SetActive(false);
  EXPECT_FALSE(item->isMoving);
  EXPECT_TRUE(item->isUsing);
  Frames(2);
  EXPECT_FALSE(item->isUsing);
  EXPECT_EQ(item->transform()->parent(), items->Pool(ItemType::KHOAI_TAY)->transform());
  RunFor(0.3);
  EXPECT_FALSE(landed);
}

// ---- stacks ---------------------------------------------------------------------------

class ItemStackTest : public ItemFlightTest {};

TEST_F(ItemStackTest, CapacityCountsAgainstTheLimitWhileEmptySlotsLookAtEveryAnchor) {
  ItemPosition s = Stack(ItemType::KHOAI_TAY, 6, 4);
  ASSERT_EQ(s.items.size(), 6u);
  EXPECT_EQ(s.GetIndexEmpty(), 0);
  EXPECT_FALSE(s.IsHaveItem());
  for (int k = 0; k < 4; ++k) s.PushItem(Potato(), k);
  EXPECT_EQ(s.CountItem(), 4);
  EXPECT_TRUE(s.IsFullStack());
  EXPECT_FALSE(s.IsHaveSlotBlank());
  EXPECT_EQ(s.GetNumberSlotBlank(), 0);
  EXPECT_EQ(s.GetIndexEmpty(), 4);
  s.curentMax = 2;  // a lowered capacity keeps the items above it
  EXPECT_EQ(s.CountItem(), 4);
  EXPECT_EQ(s.GetNumberSlotBlank(), 0);

  // Full is a count against the capacity, wherever the items lie in the slots.
  ItemBase* potatoes[6];
  for (ItemBase*& p : potatoes) p = Potato();
  for (unsigned fill : {0b000000u, 0b000001u, 0b100000u, 0b010110u, 0b111100u, 0b001111u, 0b111111u})
    for (int max : {0, 1, 3, 4, 6, 7}) {
      for (size_t k = 0; k < 6; ++k) s.items[k] = (fill >> k & 1u) ? potatoes[k] : nullptr;
      s.curentMax = max;
      EXPECT_EQ(s.IsFullStack(), s.CountItem() >= max) << "fill " << fill << ", capacity " << max;
      EXPECT_EQ(s.IsHaveSlotBlank(), s.CountItem() < max) << "fill " << fill << ", capacity " << max;
    }
}

TEST_F(ItemStackTest, PoppingHandsOutTheTopItemAtRestAndLeavesAFlyingOneInItsSlot) {
  ItemPosition s = Stack(ItemType::KHOAI_TAY, 4, 4);
  ItemBase* below = Potato();
  ItemBase* flying = Potato();
  s.PushItem(below, 0);
  s.PushItem(flying, 1);
  // Starts the flight after the push, so the item holds slot 1 while it is still on its way there.
  flying->MoveParabolGlobal(s.Anchor(1), {5, 0, 0}, 0.25f, nullptr, Ease::InSine);
  EXPECT_TRUE(s.IsHaveItem());
  EXPECT_EQ(s.PopItem(), below);
  EXPECT_EQ(s.items[1].Get(), flying);
  EXPECT_EQ(s.PopItem(), nullptr);  // only the flying one is left
  // The two questions differ for a flying item: IsHaveItem asks for one that can be popped now,
  // while CountItem counts taken slots.
  EXPECT_FALSE(s.IsHaveItem());
  EXPECT_EQ(s.CountItem(), 1);
  // Outlasts the 0.25 s flight; once landed, the same item can be popped from the slot it kept.
  RunFor(0.3);
  EXPECT_EQ(s.PopItem(), flying);
  EXPECT_EQ(s.CountItem(), 0);
}

}  // namespace
}  // namespace sf::test
