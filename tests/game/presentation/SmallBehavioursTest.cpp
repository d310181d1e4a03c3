#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/PlayerMineController.h"
#include "game/presentation/AutoHideObject.h"
#include "game/presentation/AutoRotate.h"
#include "game/presentation/ColliderAutoSetTrigger.h"
#include "game/presentation/PingPongAlpha.h"
#include "game/presentation/PingPongScale.h"
#include "game/presentation/PositionFollow.h"
#include "tests/support/CharacterFixture.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class SmallBehavioursTest : public EngineTest {
protected:
  void RunFor(double seconds) { RunUntil(Time::time + seconds); }
};

TEST_F(SmallBehavioursTest, AutoHideCountsFromTheLatestSwitchOn) {
  GameObject* go = GameObject::Create("toast");
  go->AddComponent<AutoHideObject>()->timeAutoHide = 2;
  RunFor(1.0);
  go->SetActive(false);
  go->SetActive(true);
  RunFor(1.9);
  EXPECT_TRUE(go->activeSelf());  // 2.9 s after the first switch-on
  RunFor(0.15);
  EXPECT_FALSE(go->activeSelf());
}

// A spin about the vertical axis keeps going past a quarter turn (the Euler angle read
// back about Y only spans -90..90 degrees): the facing is followed through a whole turn.
TEST_F(SmallBehavioursTest, AutoRotateClockwiseTurnsTheAxisBackwardThroughAWholeTurn) {
  GameObject* go = GameObject::Create("sign");
  auto* spin = go->AddComponent<AutoRotate>();
  spin->axis = RotateAxis::Y;
  spin->isClockwise = true;
  spin->speed = 100;
  Frames();  // Start
  auto heading = [&] {  // degrees about +Y of the object's forward (+z)
    const glm::vec3 f = go->transform()->rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
  };
  const double t0 = Time::time;
  float before = heading(), turned = 0;
  while (Time::time < t0 + 3.0) {
    Frames();
    const float now = heading();
    const float step = std::remainder(now - before, 360.0f);
    EXPECT_LE(step, 0.0f) << "turned forward at " << Time::time - t0 << " s";
    turned += step;
    before = now;
  }
  EXPECT_NEAR(turned, -100.0f * static_cast<float>(Time::time - t0), 1.0f);  // past 270 degrees
  const glm::vec3 up = go->transform()->rotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(up.y, 1.0f, 1e-4f);  // no tilt crept in
}

TEST_F(SmallBehavioursTest, PingPongAlphaFadesDownAndUpAtItsSpeed) {
  GameObject* go = GameObject::Create("hint");
  auto* fade = go->AddComponent<PingPongAlpha>();
  CanvasGroup* group = go->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);  // added when there was none
  // The times at which the opacity touches a bound, from a start at full opacity.
  std::vector<double> touches;
  float lowest = 1;
  while (touches.size() < 3 && Time::time < 3.0) {
    Frames();
    lowest = std::min(lowest, group->alpha);
    if (group->alpha == 0.4f || group->alpha == 1.0f) touches.push_back(Time::time);
    EXPECT_EQ(fade->alpha, group->alpha);
  }
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_NEAR(touches[1] - touches[0], 0.6, 1.5 / 60);  // down to 0.4
  EXPECT_NEAR(touches[2] - touches[1], 0.6, 1.5 / 60);  // and back up to 1
  EXPECT_FLOAT_EQ(lowest, 0.4f);
}

TEST_F(SmallBehavioursTest, PingPongScaleOnePulseEndsAtRestAndATooSmallRateIsRefused) {
  GameObject* go = GameObject::Create("button");
  auto* pulse = go->AddComponent<PingPongScale>();
  Frames();
  pulse->PlayAnimation(false);
  float largest = 1;
  for (int i = 0; i < 30; ++i) {  // half a second
    Frames();
    largest = std::max(largest, go->transform()->localScale().x);
  }
  EXPECT_NEAR(largest, 1.3f, 1e-4f);
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(pulse->isIncrease);
  EXPECT_FALSE(pulse->isNormalize);

  pulse->scaleRate = 1.0f;
  pulse->PlayAnimation(true);
  EXPECT_FALSE(pulse->isIncrease);
  Frames(10);
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(SmallBehavioursTest, PositionFollowKeepsTheOffsetAndItsOwnTurn) {
  GameObject* target = GameObject::Create("target");
  GameObject* go = GameObject::Create("label");
  go->transform()->SetEulerAngles({0, 30, 0});
  auto* follow = go->AddComponent<PositionFollow>();
  follow->target = target->transform();
  follow->offset = {0, 2, 0};
  target->transform()->SetPosition({3, 0, -1});
  Frames();
  EXPECT_EQ(go->transform()->position(), glm::vec3(3, 2, -1));
  EXPECT_NEAR(go->transform()->eulerAngles().y, 30.0f, 1e-3f);
}

class ColliderAutoSetTriggerTest : public CharacterTest {
protected:
  Collider* site = nullptr;

  // A trigger square at the origin that turns solid when nobody stands in it.
  void MakeSite() {
    GameObject* g = engine.CreateObject("site", nullptr, false);
    site = g->AddComponent<Collider>();
    site->size = glm::vec2(2.0f);
    site->isTrigger = true;
    g->AddComponent<ColliderAutoSetTrigger>();
    g->SetActive(true);
  }
};

TEST_F(ColliderAutoSetTriggerTest, TurnsSolidOnceThePlayerLeaves) {
  PlayerMineController* player = Player({0, 0, 0});
  MakeSite();
  RunFor(2.0);
  EXPECT_TRUE(site->isTrigger);  // the player stands in it
  player->transform()->SetPosition({6, 0, 0});
  RunFor(0.1);
  EXPECT_FALSE(site->isTrigger);
}

TEST_F(ColliderAutoSetTriggerTest, WithNobodyInsideTurnsSolidAboutASecondIn) {
  MakeSite();
  RunFor(0.9);
  EXPECT_TRUE(site->isTrigger);
  RunFor(0.2);
  EXPECT_FALSE(site->isTrigger);
  site->gameObject()->SetActive(false);
  site->gameObject()->SetActive(true);
  RunFor(0.1);
  EXPECT_FALSE(site->isTrigger);  // stays solid
}

TEST_F(ColliderAutoSetTriggerTest, ACharacterSwitchedOffInsideDoesNotKeepItATrigger) {
  PlayerMineController* player = Player({0, 0, 0});
  MakeSite();
  RunFor(0.5);
  ASSERT_EQ(site->GetComponent<ColliderAutoSetTrigger>()->goEnters.size(), 1u);
  player->gameObject()->SetActive(false);  // no exit is heard
  RunFor(0.7);
  EXPECT_FALSE(site->isTrigger);
}

}  // namespace
}  // namespace sf::test
