#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "tests/support/CharacterFixture.h"

namespace sf::test {
namespace {

class PlayerMineTest : public CharacterTest {
protected:
  Camera* cam = nullptr;
  void SetUp() override {
    CharacterTest::SetUp();
    engine.System<Input>().gamepadDeadZone = 0;
    cam = GameObject::Create("Camera")->AddComponent<Camera>();
    Heading(0);
  }
  // Turns the camera to look down at 50 degrees along the given yaw.
  void Heading(float yawDegrees) { cam->transform()->SetEulerAngles({50, yawDegrees, 0}); }
  static glm::vec3 At(PlayerMineController* p) { return p->transform()->position(); }
};

TEST_F(PlayerMineTest, TheStickWalksRelativeToTheCameraHeadingAtTheCharactersSpeed) {
  struct Case {
    float yaw;
    glm::vec2 stick;
    glm::vec3 expected;  // after one second
  };
  const Case cases[] = {
      {0, {0, 1}, {0, 0, 4}},       // up the screen: away from the camera
      {0, {1, 0}, {4, 0, 0}},       // right
      {90, {0, 1}, {4, 0, 0}},      // the camera looks along +x
      {180, {1, 0}, {-4, 0, 0}},
      {0, {0, 0.5f}, {0, 0, 2}},    // half deflection: half speed
  };
  // Each case gets a fresh character at the origin. The old one is destroyed and a frame run
  // before the next is made, so two characters do not answer the same stick.
  for (const Case& k : cases) {
    PlayerMineController* p = Player({0, 0, 0});
    Heading(k.yaw);
    Stick(k.stick);
    RunFor(1.0);
    Stick({0, 0});
    const glm::vec3 at = At(p);
    EXPECT_NEAR(at.x, k.expected.x, 0.15f) << k.yaw << " " << k.stick.x << "," << k.stick.y;
    EXPECT_NEAR(at.z, k.expected.z, 0.15f) << k.yaw << " " << k.stick.x << "," << k.stick.y;
    // The camera looks 50 degrees down, yet the walk covers the full 4 units and stays at height
    // 0, so the pitch neither shortens the step nor pushes it into the floor.
    EXPECT_EQ(at.y, 0.0f);
    // Holds for the half-deflection case too: the stick scales the step, not currentSpeed.
    EXPECT_FLOAT_EQ(p->currentSpeed, 4.0f);
    Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerMineTest, TheCharacterTurnsTowardItsWalkAtMostOneTurnASecondAndIdlesWhenLetGo) {
  PlayerMineController* p = Player({0, 0, 0});
  Stick({0, -1});  // straight back: half a turn
  RunFor(0.25);
  // The absolute value is compared because a half turn is equally long either way, and at the end
  // the angle may read as 180 or -180.
  const float yaw = glm::degrees(std::atan2(p->transform()->forward().x, p->transform()->forward().z));
  EXPECT_NEAR(std::abs(yaw), 90.0f, 8.0f);  // a quarter of a turn in a quarter second
  EXPECT_TRUE(p->isMoving);
  EXPECT_EQ(p->curAnim, "move");
  // The remaining 90 degrees need another quarter second. The rest of the time shows that the turn
  // stops at the walking direction and does not overshoot.
  RunFor(0.5);
  EXPECT_NEAR(std::abs(glm::degrees(std::atan2(p->transform()->forward().x, p->transform()->forward().z))), 180.0f,
              1.0f);
  Stick({0, 0});
  Frames(3);
  EXPECT_FALSE(p->isMoving);
  EXPECT_EQ(p->curAnim, "idle");
}

TEST_F(PlayerMineTest, TheSpeedBoosterAddsItsBonusAndItsEffectChangesOnlyWhileMoving) {
  PlayerMineController* p = Player({0, 0, 0});
  p->speedBonusWithBooter = 2;
  GameObject* fx = GameObject::Create("Fx", p->gameObject());
  fx->SetActive(false);
  p->objFxBooster = fx;
  // Time left above zero turns the bonus on: 4 + 2 = 6, so one second covers 6 units. Setting it
  // to 0 below ends the bonus.
  GameData::userData.timeBonusSpeedUser = 30;
  Stick({0, 1});
  RunFor(1.0);
  EXPECT_FLOAT_EQ(p->currentSpeed, 6.0f);
  EXPECT_NEAR(At(p).z, 6.0f, 0.2f);
  EXPECT_TRUE(fx->activeSelf());
  Stick({0, 0});
  Frames(2);
  GameData::userData.timeBonusSpeedUser = 0;
  Frames(10);
  EXPECT_TRUE(fx->activeSelf());  // standing still: the effect stays until the next step
  Stick({0, 1});
  Frames(3);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_FLOAT_EQ(p->currentSpeed, 4.0f);
}

TEST_F(PlayerMineTest, ASolidLocationStopsTheWalkAndTradingHappensOnlyInsideItsTriggerOnTheBeat) {
  // A shelf with a solid core 2 wide and a trigger 4 wide, centred 4 ahead.
  SinkLocation* shelf = Place(LocationType::SHELVES, {0, 0, 4}, 4, 2);
  shelf->needs = {ItemType::KHOAI_TAY};
  PlayerMineController* p = Player({0, 0, 0});
  // The qualified call runs the base class version directly, so the goods reach the stack without
  // going through the player's own handling.
  for (int k = 0; k < 4; ++k) p->PlayerBaseController::PushItem(Goods(ItemType::KHOAI_TAY), PlayerBaseController::Callback{});
  RunFor(0.3);
  RunFor(1.0);
  EXPECT_TRUE(shelf->received.empty());  // outside: nothing moves

  Stick({0, 1});
  double entered = -1;
  // The frame limit makes a missed trigger fail the check below instead of looping forever. The
  // trigger begins at z = 2, so a body of radius 0.4 walking at 4 should touch it after about 0.4
  // s.
  for (int i = 0; i < 120 && entered < 0; ++i) {
    Frames(1);
    if (!p->locations.empty()) entered = Time::time;
  }
  ASSERT_GT(entered, 0);
  // Long enough for trades at about 0, 0.5 and 1.0 s after entering.
  RunFor(1.2);
  Stick({0, 0});
  // The solid core stopped it at its face (z = 3 minus the body's radius).
  EXPECT_LT(At(p).z, 3.0f - 0.4f + 0.05f);
  EXPECT_GT(At(p).z, 2.0f);
  // First trade on the first per-frame step after entering, then every 0.5 s.
  ASSERT_GE(shelf->receivedAt.size(), 3u);
  EXPECT_LE(shelf->receivedAt[0] - entered, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(shelf->receivedAt[1] - shelf->receivedAt[0], 0.5, 0.02);
  EXPECT_NEAR(shelf->receivedAt[2] - shelf->receivedAt[1], 0.5, 0.02);

  // Walking around it: sideways, then forward past it, without passing through.
  Stick({1, 0});
  // One second at speed 4 leads to about x = 4, clear of the core (edge at 1) and of the trigger
  // (edge at 2). The 1.5 s forward then adds about 6 units, past the far face at z = 5.
  RunFor(1.0);
  Stick({0, 1});
  RunFor(1.5);
  Stick({0, 0});
  EXPECT_GT(At(p).z, 5.0f);
  EXPECT_GT(At(p).x, 1.0f + 0.4f - 0.05f);
  // Out of the trigger: the beat stops.
  const size_t traded = shelf->received.size();
  RunFor(1.0);
  EXPECT_TRUE(p->locations.empty());
  EXPECT_EQ(shelf->received.size(), traded);
}

TEST_F(PlayerMineTest, TheTrashTakesAnyTopItemAndAVanOnlyOneItemOfItsFirstCarriedType) {
  PlayerMineController* p = Player({0, 0, 0});
  for (ItemType t : {ItemType::KHOAI_TAY, ItemType::TRUNG_GA, ItemType::SUA})
    p->PlayerBaseController::PushItem(Goods(t), PlayerBaseController::Callback{});
  RunFor(0.3);
  SinkLocation* van = Place(LocationType::CAR, {20, 0, 0});
  // The van's own order decides, not the stack's. CAM is not carried, so TRUNG_GA is next and is
  // taken, although KHOAI_TAY was pushed first and is also wanted.
  van->needs = {ItemType::CAM, ItemType::TRUNG_GA, ItemType::KHOAI_TAY};
  SinkLocation* trash = Place(LocationType::TRASH, {30, 0, 0});

  p->locations = {Ref<LocationBase>(van)};
  p->UpdateLocationAction();
  ASSERT_EQ(van->received.size(), 1u);
  EXPECT_EQ(van->received[0]->_itemType, ItemType::TRUNG_GA);

  p->locations = {Ref<LocationBase>(trash)};
  p->UpdateLocationAction();
  ASSERT_EQ(trash->received.size(), 1u);
  EXPECT_EQ(trash->received[0]->_itemType, ItemType::SUA);  // the top one
  // One item went to the van and one to the trash, which leaves KHOAI_TAY as the only one carried.
  EXPECT_TRUE(p->IsHaveItem({ItemType::KHOAI_TAY}));
  EXPECT_FALSE(p->IsHaveItem({ItemType::SUA, ItemType::CAM}));
}

TEST_F(PlayerMineTest, AFullStackAtAMachineShowsTheMarkerTheSignAndTheWayToTheTrashAndTheNextShelfTradeHidesThem) {
  PlayerMineController* p = Player({0, 0, 0}, 4, 2);
  GameObject* marker = GameObject::Create("Max", p->gameObject());
  marker->SetActive(false);
  p->transUIMax = marker->transform();
  GameObject* sign = GameObject::Create("HandsFull", p->gameObject());
  sign->SetActive(false);
  p->objHandsFull = sign;
  GameObject* arrow = GameObject::Create("TrashArrow", p->gameObject());
  arrow->SetActive(false);
  p->transTrashArrow = arrow->transform();
  for (int k = 0; k < 2; ++k) p->PlayerBaseController::PushItem(Goods(ItemType::KHOAI_TAY), PlayerBaseController::Callback{});
  RunFor(0.3);
  SinkLocation* machine = Place(LocationType::MACHINE, {20, 0, 0});
  p->locations = {Ref<LocationBase>(machine)};

  // No bin on the floor yet: the sign, and no arrow.
  p->UpdateLocationAction();
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(marker->transform()->parent(), p->positions[2].Get());  // just above the top item
  EXPECT_TRUE(sign->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());

  SinkLocation* trash = Place(LocationType::TRASH, {-10, 0, 0});
  controller->_locations = {Ref<LocationBase>(trash)};
  p->UpdateLocationAction();
  ASSERT_TRUE(arrow->activeSelf());
  const glm::vec3 heading = arrow->transform()->forward();
  EXPECT_NEAR(heading.x, -1.0f, 1e-3f);  // toward the bin
  EXPECT_NEAR(heading.z, 0.0f, 1e-3f);

  SinkLocation* shelf = Place(LocationType::SHELVES, {30, 0, 0});
  shelf->needs = {ItemType::CAM};  // has room, but not for what the player carries
  p->locations = {Ref<LocationBase>(shelf)};
  p->UpdateLocationAction();
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(sign->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_TRUE(shelf->received.empty());
}

TEST_F(PlayerMineTest, TheStackUpgradeRaisesTheCapacityWhileEnabledAndNothingHappensBeforeInit) {
  // Set before the character is created, so its start already sees level 2. Each level adds one
  // place: 7 at level 2, 8 at level 3.
  GameData::userData.levelStack = 2;
  PlayerMineController* p = Player({0, 0, 0});
  EXPECT_EQ(p->curentMax, 7);
  GameData::userData.levelStack = 3;
  // The new capacity is checked with no frame in between, so the event must be handled while it is
  // posted.
  EventDispatcher::Instance()->PostEvent(EventID::UPDATE_STACK_PLAYER, p, {});
  EXPECT_EQ(p->curentMax, 8);

  auto* idle = Character<PlayerMineController>("NotStarted", 2, 2);
  // Given a mover so that the missing Init is what keeps it still, not the lack of something to
  // move it.
  idle->charactor = idle->gameObject()->AddComponent<CharacterMover>();
  Stick({0, 1});
  RunFor(0.5);
  EXPECT_EQ(idle->transform()->position(), glm::vec3(0.0f));
}

TEST_F(PlayerMineTest, DuringTheChaseTheCharacterWalksButTradesNothingAndItsGoodsReturnUnchanged) {
  PlayerMineController* p = Player({0, 0, 0});
  GameObject* chase = GameObject::Create("Chase", p->gameObject());
  p->objModelCatchThief = chase;
  // The chase model was attached after the character had started, so it is disabled and enabled
  // again to bring the model to its hidden resting state.
  p->OnDisable();
  p->OnEnable();
  EXPECT_FALSE(chase->activeSelf());
  p->PlayerBaseController::PushItem(Goods(ItemType::KHOAI_TAY), PlayerBaseController::Callback{});
  RunFor(0.3);
  // Placed right where the player stands and wanting what it carries, so only the chase state
  // holds the trade back. No frame runs before that state begins.
  SinkLocation* shelf = Place(LocationType::SHELVES, {0, 0, 0});
  shelf->needs = {ItemType::KHOAI_TAY};

  p->StartStateCatchThief();
  EXPECT_EQ(p->stateCurrent, PlayerMineController::StatePlayer::CATCH_THIEF);
  EXPECT_TRUE(chase->activeSelf());
  // The goods are hidden by shrinking their anchor to zero, not by popping them. They stay in the
  // stack, which is why it is not empty after the chase.
  EXPECT_EQ(p->positions[0]->localScale(), glm::vec3(0.0f));
  Stick({1, 0});
  RunFor(0.5);
  EXPECT_GT(At(p).x, 1.0f);
  EXPECT_TRUE(shelf->received.empty());

  // The stick is still held to the right, so it is this state that stops the walk.
  p->WaitEndStateThief();
  const glm::vec3 stopped = At(p);
  RunFor(0.3);
  EXPECT_EQ(At(p), stopped);
  p->EndStateCatchThief();
  EXPECT_EQ(p->stateCurrent, PlayerMineController::StatePlayer::NORMAL);
  EXPECT_EQ(p->positions[0]->localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(chase->activeSelf());
  EXPECT_FALSE(p->IsEmpty());
}

}  // namespace
}  // namespace sf::test
