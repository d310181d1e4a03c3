#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/characters/PlayerAIThiefController.h"
#include "game/core/GameConfig.h"
#include "tests/support/OneLoopFixture.h"

namespace sf::test {
namespace {

using State = PlayerAIThiefController::CashierState;
using Mode = PlayerMineController::StatePlayer;

// The one-loop map's thief, sent to its desk by the map as a timer would.
class ThiefTest : public OneLoopTest {
protected:
  PlayerAIThiefController* thief = nullptr;

  void LoadThief() {
    Load();
    isKeepingShelfFilled = false;
    map->countCustomer = 0;  // nobody pays at the desk but the test
    for (const Ref<GameObject>& c : map->_playerShopings)
      if (c) c->SetActive(false);
    thief = map->aiThief ? map->aiThief->GetComponent<PlayerAIThiefController>() : nullptr;
    ASSERT_NE(thief, nullptr);
    // The player stands out of the way, by the field.
    ASSERT_TRUE(WalkPlayerTo(glm::vec3(-7, 0, 1)));
  }
  void Takings(int money) {
    desk->PaymentMoney(money, desk->transform()->position());
    RunFor(0.1);
  }
  // Runs until the thief is in that state (false when it is not within the time).
  bool RunUntil(State state, double limit = 20) {
    for (const double end = Time::time + limit; Time::time < end; Frame())
      if (thief->gameObject()->activeSelf() && thief->currentState == state && thief->isMoving) return true;
    return false;
  }
};

TEST_F(ThiefTest, TheThiefRobsADeskHoldingSixtyNotFortyAndEscapesWithTheMoney) {
  LoadThief();
  Takings(40);
  map->ActiveThief();
  EXPECT_FALSE(thief->gameObject()->activeSelf());
  EXPECT_TRUE(map->ltDescrThief.isActive());  // tried again later
  Takings(20);
  EXPECT_EQ(map->CashierToRob(), desk);
  map->ActiveThief();
  ASSERT_TRUE(thief->gameObject()->activeSelf());
  const glm::vec3 entrance = thief->posIdle;
  const double before = GameData::userData.money;

  ASSERT_TRUE(RunUntil(State::ESCAPE));
  EXPECT_EQ(thief->money, 60);
  EXPECT_EQ(desk->curMoney, 0);
  EXPECT_TRUE(desk->itemMoneys.empty());
  EXPECT_EQ(player->stateCurrent, Mode::CATCH_THIEF);
  EXPECT_TRUE(player->objModelCatchThief->activeSelf());
  EXPECT_TRUE(thief->positions[0]->gameObject()->activeSelf());  // the loot shows

  for (int i = 0; i < 30 * 60 && thief->gameObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(thief->gameObject()->activeSelf());
  EXPECT_LT(thief->FloorDistance(entrance), PlayerAIThiefController::kEscapeReach + 0.1f);
  EXPECT_EQ(player->stateCurrent, Mode::NORMAL);
  EXPECT_FALSE(player->objModelCatchThief->activeSelf());
  EXPECT_EQ(GameData::userData.money, before);  // the money is lost
  EXPECT_EQ(desk->curMoney, 0);
  EXPECT_TRUE(map->ltDescrThief.isActive());    // the next thief is timed
}

TEST_F(ThiefTest, ThePlayerCatchesTheThiefInTheChaseAndGetsTheMoneyBackOnce) {
  LoadThief();
  Takings(180);
  map->ActiveThief();
  ASSERT_TRUE(WalkPlayerTo(glm::vec3(3, 0, -5)));  // on the thief's way out
  ASSERT_TRUE(RunUntil(State::ESCAPE));
  const double before = GameData::userData.money;
  // The player runs at the thief until its catch trigger touches it.
  for (int i = 0; i < 15 * 60 && !thief->IsCaught(); ++i) {
    glm::vec3 gap = thief->transform()->position() - player->transform()->position();
    gap.y = 0;
    const glm::vec3 d = glm::length(gap) > 0 ? glm::normalize(gap) : glm::vec3(0);
    Engine::Current().System<Input>().GamepadStick({d.x, d.z});
    Frame();
  }
  Engine::Current().System<Input>().GamepadStick({0, 0});
  ASSERT_TRUE(thief->IsCaught());
  EXPECT_EQ(GameData::userData.money - before, 180);
  EXPECT_EQ(player->stateCurrent, Mode::IDLE);  // the player stands while the thief is pulled in
  EXPECT_EQ(thief->currentState, State::IDLE);
  thief->PlayerCatchMe();  // a second touch during the pull
  RunFor(0.6);
  EXPECT_EQ(GameData::userData.money - before, 180);
  glm::vec3 pulled = thief->transform()->position() - player->transPosCatchThief->position();
  pulled.y = 0;
  EXPECT_LT(glm::length(pulled), 0.3f);
  RunFor(0.5);
  EXPECT_FALSE(thief->gameObject()->activeSelf());
  EXPECT_EQ(player->stateCurrent, Mode::NORMAL);
  EXPECT_TRUE(map->ltDescrThief.isActive());
  // The bundles fly to the player and go back to their pool; nothing more is paid.
  RunFor(GameConfig::TIME_MONEY_KEEP + 1);
  EXPECT_EQ(GameData::userData.money - before, 180);
}

TEST_F(ThiefTest, ACatchBeforeTheRobberyPaysNothingEvenAfterAnEarlierThiefGotAway) {
  LoadThief();
  Takings(70);
  map->ActiveThief();
  ASSERT_TRUE(RunUntil(State::ESCAPE));
  for (int i = 0; i < 30 * 60 && thief->gameObject()->activeSelf(); ++i) Frame();
  ASSERT_FALSE(thief->gameObject()->activeSelf());  // got away with 70
  Takings(60);
  map->ActiveThief();
  ASSERT_TRUE(thief->gameObject()->activeSelf());
  const double before = GameData::userData.money;
  thief->PlayerCatchMe();  // on its way in
  RunFor(1.2);
  EXPECT_EQ(GameData::userData.money, before);
  EXPECT_FALSE(thief->gameObject()->activeSelf());
  EXPECT_EQ(desk->curMoney, 60);  // it never reached the desk
}

}  // namespace
}  // namespace sf::test
