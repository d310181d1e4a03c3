/*
 * Exercises the carried stack, the animation choice and the location list of PlayerBaseController
 * on a character that is initialised and activated before each test. Goods are pushed, fly to an
 * anchor for a short time and can be popped only once they have landed, so tests run the engine
 * between a push and a pop unless the flight itself is being checked. Items and anchors are kept
 * in two parallel lists, and a pop has to close the gap in both.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/support/CharacterFixture.h"

namespace sf::test {
namespace {

class PlayerBaseTest : public CharacterTest {
protected:
  PlayerBaseController* c = nullptr;
  void SetUp() override {
    CharacterTest::SetUp();
    c = Character<PlayerBaseController>("Carrier", 3, 3);
    c->Init();
    c->Active(glm::vec3(0));
  }
  // Pushes goods and lets them land.
  std::vector<ItemBase*> Carry(std::vector<ItemType> types) {
    std::vector<ItemBase*> out;
    for (ItemType t : types) {
      out.push_back(Goods(t, {3, 0, 0}));
      c->PushItem(out.back(), PlayerBaseController::Callback{});
    }
    // Longer than the 0.2 s flight, so the goods returned here have landed and can be popped. They
    // come back in push order, with index 0 at the bottom of the stack.
    RunFor(0.3);
    return out;
  }
  // Looks the anchor up in the list on each call. A pop reorders that list, so an anchor fetched
  // before a pop may belong to another slot afterwards.
  Transform* AnchorOf(int slot) const { return c->positions[slot].Get(); }
};

TEST_F(PlayerBaseTest, AStackWithFewerAnchorsThanItsCapacityGivesTheExtraItemBackAndNeverFills) {
  // The capacity of 5 exceeds the three anchors. Three goods use up the anchors, so the fourth
  // finds no slot (index -1) although the count of 3 is still below 5. A false IsFullStack
  // therefore does not promise that a push will be accepted.
  c->curentMax = 5;
  Carry({ItemType::KHOAI_TAY, ItemType::KHOAI_TAY, ItemType::KHOAI_TAY});
  ItemBase* extra = Goods(ItemType::KHOAI_TAY);
  int calls = 0;
  c->PushItem(extra, [&] { ++calls; });
  EXPECT_EQ(calls, 1);  // at once
  EXPECT_FALSE(extra->isUsing);
  EXPECT_FALSE(c->IsFullStack());
  EXPECT_EQ(c->GetIndexEmpty(), -1);
  // Even a null item runs its callback at once, taking the count from 1 to 2, so a caller waiting
  // for it is not left hanging.
  c->PushItem(static_cast<ItemBase*>(nullptr), [&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(PlayerBaseTest, AnItemCountsFromTheStartOfItsFlightAndLandsOnItsAnchorAfterPointTwoSeconds) {
  ItemBase* a = Goods(ItemType::KHOAI_TAY, {3, 0, 0});
  // If the callback did not run, the difference checked below would be negative and fail.
  double landed = -1;
  c->curentMax = 1;
  c->PushItem(a, [&] { landed = Time::time; });
  // With a capacity of 1, the one item in the air already fills the stack. Its slot is taken at
  // the push, not at the landing.
  EXPECT_TRUE(c->IsFullStack());
  EXPECT_FALSE(c->IsEmpty());
  EXPECT_EQ(c->PopItem(), nullptr);  // still flying
  const double start = Time::time;
  RunFor(0.4);
  EXPECT_NEAR(landed - start, 0.2, 0.02);
  EXPECT_EQ(a->transform()->parent(), AnchorOf(0));
  EXPECT_EQ(a->transform()->localPosition(), glm::vec3(0.0f));
}

TEST_F(PlayerBaseTest, PoppingPastAFlyingTopItemClosesTheStackUpKeepingTheOrder) {
  auto ab = Carry({ItemType::KHOAI_TAY, ItemType::TRUNG_GA});
  ItemBase* flying = Goods(ItemType::SUA, {3, 0, 0});
  c->PushItem(flying, PlayerBaseController::Callback{});
  // Copied before the pop, because the pop moves anchors. Read afterwards, it would only compare
  // the anchor with itself.
  const glm::vec3 slot1 = AnchorOf(1)->localPosition();

  EXPECT_EQ(c->PopItem(), ab[1]);  // B, below the flying C
  EXPECT_EQ(c->items[0].Get(), ab[0]);
  EXPECT_EQ(c->items[1].Get(), flying);
  EXPECT_EQ(c->items[2].Get(), nullptr);
  // C's anchor jumped down into slot 1's place and now is list entry 1.
  EXPECT_EQ(flying->transform()->parent(), AnchorOf(1));
  EXPECT_EQ(AnchorOf(1)->localPosition(), slot1);
  // Lets C finish its flight; until then a pop would pass over it.
  RunFor(0.3);
  EXPECT_EQ(c->PopItem(ItemType::SUA), flying);
}

TEST_F(PlayerBaseTest, TakingTheBottomItemByTypeMovesTheOthersDownInOrder) {
  auto abc = Carry({ItemType::KHOAI_TAY, ItemType::TRUNG_GA, ItemType::SUA});
  std::vector<glm::vec3> places;
  for (int k = 0; k < 3; ++k) places.push_back(AnchorOf(k)->localPosition());

  // A type that is not carried gives null and leaves the stack as it was, which the next lines
  // rely on.
  EXPECT_EQ(c->PopItem(ItemType::CAM), nullptr);
  EXPECT_EQ(c->PopItem(ItemType::KHOAI_TAY), abc[0]);
  EXPECT_EQ(c->items[0].Get(), abc[1]);
  EXPECT_EQ(c->items[1].Get(), abc[2]);
  EXPECT_EQ(c->items[2].Get(), nullptr);
  // Whatever anchors the list now holds, slot k must still be at the same height and place as
  // before the pop.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(AnchorOf(k)->localPosition(), places[k]) << k;
  EXPECT_EQ(abc[1]->transform()->parent(), AnchorOf(0));
  EXPECT_EQ(abc[2]->transform()->parent(), AnchorOf(1));
  EXPECT_EQ(c->GetIndexEmpty(), 2);
}

TEST_F(PlayerBaseTest, AnAnimationIsFiredOnlyWhenItChangesAndCarryingPicksTheCarryClips) {
  auto* anim = c->gameObject()->AddComponent<Animator>();
  for (const char* clip : {"Idle", "Run", "IdleCarry", "RunCarry"}) {
    AnimationClip k;
    k.name = clip;
    k.isLoop = true;
    // Far longer than the half second played below, so the clip time cannot wrap. A restart would
    // show as a time of about one frame instead of more than 0.5.
    k.length = 10;
    k.tracks.push_back(AnimationTrack{"", AnimatedProperty::Scale, KeyInterpolation::Linear, {{0, glm::vec3(1)}}});
    anim->clips.push_back(k);
  }
  anim->triggers = {{"idle", "Idle"}, {"move", "Run"}, {"idleCarry", "IdleCarry"}, {"moveCarry", "RunCarry"}};
  c->animator = anim;

  c->PlayAnimIdle();
  RunFor(0.5);
  c->PlayAnimIdle();  // the same again: not fired, the clip runs on
  Frames(1);
  EXPECT_EQ(anim->currentClipName(), "Idle");
  EXPECT_GT(anim->clipTime(), 0.5f);
  c->PlayAnimMove();
  EXPECT_EQ(anim->currentClipName(), "Run");
  // Carry also runs 0.3 s of frames, yet the clip stays: whether goods are carried is looked at
  // only when a PlayAnim method is called.
  Carry({ItemType::KHOAI_TAY});
  EXPECT_EQ(anim->currentClipName(), "Run");  // a stack change alone changes nothing
  c->PlayAnimIdle();
  EXPECT_EQ(anim->currentClipName(), "IdleCarry");
  c->PlayAnimMove();
  EXPECT_EQ(anim->currentClipName(), "RunCarry");
  c->SetAnimSpeed(0.5f);
  EXPECT_FLOAT_EQ(anim->speed, 0.5f);
}

TEST_F(PlayerBaseTest, LocationsAreListedInOrderOfEntryAndOnlyTheFirstEntryResetsTheBeat) {
  GameObject* body = c->gameObject();
  body->tag = "Customer";
  auto* circle = body->AddComponent<Collider>();
  circle->shape = ColliderShape::Circle;
  circle->radius = 0.3f;
  circle->Rebuild();
  body->AddComponent<Rigidbody>()->bodyType = BodyType::Dynamic;
  body->GetComponent<Rigidbody>()->Refresh();

  SinkLocation* shelf = Place(LocationType::SHELVES, {0, 0, 0});
  SinkLocation* machine = Place(LocationType::MACHINE, {1, 0, 0});
  // A trigger with no location on it. The list size of 2 below shows that it is not entered.
  GameObject* other = GameObject::Create("Decor");
  other->tag = "Untagged";
  auto* decor = other->AddComponent<Collider>();
  decor->isTrigger = true;
  decor->Rebuild();

  // Any value other than zero would do; it makes the reset visible.
  c->timeCount = 0.3f;
  Frames(3);
  ASSERT_EQ(c->locations.size(), 2u);
  EXPECT_EQ(c->timeCount, 0.0f);  // the first entry reset it
  c->timeCount = 0.3f;
  // The list is rebuilt by hand with the shelf alone, and the enter and exit handlers are then
  // called directly, so the order of entry does not depend on physics.
  c->locations.clear();
  c->locations.push_back(shelf);
  // Entering a second one while in one leaves the beat alone.
  c->OnTriggerEnter(*machine->GetComponent<Collider>());
  EXPECT_EQ(c->timeCount, 0.3f);
  EXPECT_EQ(c->locations.back().Get(), machine);
  // Leaving removes the location that was left, not the latest one: the shelf goes and the machine
  // moves to the front.
  c->OnTriggerExit(*shelf->GetComponent<Collider>());
  ASSERT_EQ(c->locations.size(), 1u);
  EXPECT_EQ(c->locations[0].Get(), machine);
  c->RemoveLocation(machine);
  EXPECT_TRUE(c->locations.empty());
}

}  // namespace
}  // namespace sf::test
