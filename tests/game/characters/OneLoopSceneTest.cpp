#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameConfig.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class OneLoopSceneTest : public EngineTest {
protected:
};

TEST_F(OneLoopSceneTest, ThePlayerWalksTheViewerSceneByTheKeysAndTheCameraKeepsItsOffset) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("OneLoop")) << SceneManager::lastError();
  Frames(2);
  auto* player = FindObjectOfType<PlayerMineController>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isInit);
  auto* follow = FindObjectOfType<CameraFollow>();
  ASSERT_NE(follow, nullptr);
  const glm::vec3 start = player->transform()->position();

  engine.System<Input>().KeyDown(Key::D);
  RunUntil(Time::time + 1.0);
  engine.System<Input>().KeyUp(Key::D);
  const glm::vec3 moved = player->transform()->position() - start;
  EXPECT_NEAR(moved.x, 5.0f, 0.3f);  // the template walks 5 units a second
  EXPECT_NEAR(moved.z, 0.0f, 0.05f);
  // No frame has run since the key was released, so the animation state is still that of the walk;
  // two frames later it is idle.
  EXPECT_EQ(player->curAnim, "move");
  ASSERT_NE(player->animator.Get(), nullptr);
  EXPECT_EQ(player->animator->currentClipName(), "Run");
  EXPECT_FLOAT_EQ(player->animator->speed, 5.0f / GameConfig::speedAnimDefault);  // its speed over six
  Frames(2);
  EXPECT_EQ(player->animator->currentClipName(), "Idle");
  const glm::vec3 gap = follow->transform()->position() - player->transform()->position();
  EXPECT_LT(glm::length(gap - follow->distance), 1e-3f);

  // The wall round the floor keeps the player on it.
  engine.System<Input>().KeyDown(Key::A);
  // Five seconds allow about 25 units of walking, so the wall ends the walk, not the clock.
  RunUntil(Time::time + 5.0);
  engine.System<Input>().KeyUp(Key::A);
  EXPECT_GT(player->transform()->position().x, -15.0f);
  EXPECT_LT(player->transform()->position().x, -14.0f);
}

}  // namespace
}  // namespace sf::test
