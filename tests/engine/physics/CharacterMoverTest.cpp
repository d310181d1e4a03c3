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

// A solid that appears over a standing character (a place built where the player stands)
// sets it on the nearest spot beside the new shape where it is free, before the next step
// moves anything: not wedged against a wall beyond the nearest face, not through a wall,
// and out of a circle right over its centre. From there it walks away.
TEST_F(CharacterMoverTest, ASolidThatAppearsOverACharacterSetsItOnTheNearestFreeSpot) {
  struct Case {
    const char* what;
    bool isCircle;
    glm::vec2 size;     // box body at the origin, or radius in x for a circle
    float wallZ;        // centre of a wall 10 wide, 0.1 deep, or 0 for none
    glm::vec3 at;       // where the character stands
    glm::vec3 expected; // where it is set
    bool isLeaning = false;  // it walks into the wall before the body appears
  };
  const float r = 0.5f, gap = 0.01f;  // the character's radius; what a push leaves between the two
  const Case cases[] = {
      {"nearest face", false, {2.0f, 1.4f}, 0, {0.5f, 0, 0.1f}, {1.0f + r + gap, 0, 0.1f}},
      {"a wall beyond the nearest face", false, {2.3f, 0.8f}, 0.75f, {0.05f, 0, 0.02f}, {0.05f, 0, -0.4f - r - gap}},
      {"a wall between it and the nearest free floor", false, {2.3f, 0.8f}, 0.92f, {0, 0, 0.35f}, {0, 0, -0.4f - r - gap}},
      {"a circle over its centre", true, {0.42f, 0}, 0, {0, 0, 0}, {}},
      // Leaning on a wall that the new body reaches past: out the near side of the body,
      // not through the wall it already touches.
      {"a wall it leans on", false, {6.0f, 3.6f}, 1.2f, {0, 0, 0.5f}, {0, 0, -1.8f - r - gap}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* wall = nullptr;
    if (c.wallZ != 0) {
      wall = Make("wall", "Wall", {0, 0, c.wallZ});
      AddBox(wall, {10, 0.1f}, false);
    }
    GameObject* g = Mover(c.at);
    if (c.isLeaning) {
      auto* lean = g->AddComponent<Walker>();
      lean->step = {0, 0, 0.1f};
      Frames(12);
      lean->step = {};
      ASSERT_GT(Z(g), 1.15f - r - gap);  // pressed against the wall's face
    }
    Frames(3);
    GameObject* body = Make("body", "Untagged", {0, 0, 0});
    if (c.isCircle) AddCircle(body, c.size.x, false);
    else AddBox(body, c.size, false);
    Frames(2);  // one physics step
    const glm::vec3 p = g->transform()->position();
    if (c.isCircle) {
      EXPECT_NEAR(glm::length(p), c.size.x + r + gap, 0.02f) << p.x << "," << p.z;
    } else {
      EXPECT_NEAR(p.x, c.expected.x, 0.02f);
      EXPECT_NEAR(p.z, c.expected.z, 0.02f);
    }
    // Walking straight away from the body it gets away at full speed.
    glm::vec3 away = p;
    away.y = 0;
    away = glm::normalize(away) * 0.1f;
    g->AddComponent<Walker>()->step = away;
    RunUntil(Time::time + 0.5);
    EXPECT_GT(glm::dot(g->transform()->position() - p, glm::normalize(away)), 2.0f);
    Destroy(g);
    Destroy(body);
    if (wall) Destroy(wall);
    Frames(1);
  }
}

}  // namespace
}  // namespace sf::test
