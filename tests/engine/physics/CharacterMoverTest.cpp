#include "tests/support/PhysicsFixture.h"

namespace sf::test {
namespace {

// Moves its object by a displacement every fixed step.
class Walker : public Component {
public:
  SF_COMPONENT(Walker)
  glm::vec3 step{0.0f};
  void FixedUpdate() override { GetComponent<CharacterMover>()->Move(step); }
};

class CharacterMoverTest : public PhysicsTest {
protected:
  // A solid wall 1 wide (x) and 20 deep (z) whose near face is at x = 2.
  GameObject* Wall() {
    GameObject* wall = Make("wall", "Wall", {2.5f, 0, 0});
    AddBox(wall, {1, 20}, false);
    return wall;
  }
  GameObject* Mover(glm::vec3 at) {
    GameObject* g = Make("player", "Player", at);
    AddCircle(g, 0.5f, false);
    g->AddComponent<CharacterMover>();
    return g;
  }
};

TEST_F(CharacterMoverTest, AddsADynamicBodyWhenThereIsNone) {
  GameObject* g = Mover({0, 0, 0});
  Rigidbody* rb = g->GetComponent<CharacterMover>()->body();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->effectiveType(), BodyType::Dynamic);
}

TEST_F(CharacterMoverTest, AMoveShowsAfterTheNextPhysicsStepAndMovesAddUp) {
  GameObject* g = Mover({0, 0, 0});
  auto* mover = g->GetComponent<CharacterMover>();
  Frames(1);  // 1/60 s: no fixed step has run yet
  mover->Move({0.25f, 0, 0});
  mover->Move({0.25f, 0, 1});
  EXPECT_FLOAT_EQ(X(g), 0.0f);  // nothing shows before a step
  EXPECT_FLOAT_EQ(mover->pendingMove().z, 1.0f);
  Frames(1);  // 2/60 s: the first fixed step at 0.02 s
  EXPECT_NEAR(X(g), 0.5f, 1e-3f);
  EXPECT_NEAR(Z(g), 1.0f, 1e-3f);
  Frames(5);  // a move lasts for one step only
  EXPECT_NEAR(X(g), 0.5f, 1e-3f);
  EXPECT_EQ(mover->pendingMove(), glm::vec3(0.0f));
}

TEST_F(CharacterMoverTest, StopsAtAWallInsteadOfPassingThrough) {
  Wall();
  GameObject* g = Mover({0, 0, 0});
  g->AddComponent<Walker>()->step = {0.1f, 0, 0};  // 5 world units per second
  RunUntil(2.0);
  EXPECT_NEAR(X(g), 1.5f, 0.02f);  // radius 0.5 against the face at x = 2
  EXPECT_NEAR(Z(g), 0.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, AFastMoveDoesNotTunnelThroughAThinWall) {
  GameObject* wall = Make("wall", "Wall", {2.05f, 0, 0});
  AddBox(wall, {0.1f, 20}, false);
  GameObject* g = Mover({0, 0, 0});
  g->AddComponent<Walker>()->step = {1.0f, 0, 0};  // 50 world units per second
  RunUntil(1.0);
  EXPECT_LT(X(g), 1.6f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWallAtTheSpeedAlongIt) {
  Wall();
  GameObject* g = Mover({1.4f, 0, 0});
  g->AddComponent<Walker>()->step = {0.1f, 0, 0.1f};  // into the wall and along it
  RunUntil(1.0);
  EXPECT_NEAR(X(g), 1.5f, 0.02f);
  EXPECT_NEAR(Z(g), 5.0f, 0.1f);  // 50 steps of 0.1 along the wall, nothing lost to friction
}

TEST_F(CharacterMoverTest, PassesThroughTriggersAndHearsThem) {
  GameObject* location = Location({2, 0, 0});
  GameObject* g = Mover({0, 0, 0});
  g->AddComponent<ContactRecorder>();
  g->AddComponent<Walker>()->step = {0.1f, 0, 0};
  RunUntil(1.0);
  EXPECT_GT(X(g), 4.5f);
  EXPECT_EQ(Heard(location), (Lines{"enter Player", "exit Player"}));
}

TEST_F(CharacterMoverTest, PushesAnotherCharacterButNotAWall) {
  Wall();
  GameObject* g = Mover({-2, 0, 0});
  GameObject* other = Character({0, 0, 0}, "Customer");
  g->AddComponent<Walker>()->step = {0.05f, 0, 0};
  RunUntil(3.0);
  EXPECT_GT(X(other), 0.5f);   // pushed ahead
  EXPECT_LT(X(other), 1.52f);  // but held by the wall
  EXPECT_LT(X(g), X(other));
}

}  // namespace
}  // namespace sf::test
