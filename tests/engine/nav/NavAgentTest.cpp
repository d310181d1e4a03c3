/*
 * Checks agents that walk over a navigation mesh, from single walks round an obstacle to a crowd
 * of fifty. A test lays a floor, places agents, gives them destinations and runs frames until
 * their paths are used up. Walks round an obstacle are checked after each frame, since a shortcut
 * through it would not show in the final position. The first tests list their obstacles by hand
 * and build the surface at once; later ones let it build in its first frame and take its obstacles
 * from colliders. Agents and surface may be created in either order.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectLoader.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

// Distance over the ground. Height is left out, so a difference in y cannot make an arrived agent
// look far from its goal.
float Flat(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavAgentTest : public EngineTest {
protected:
  // A square floor centred on the origin with the given obstacles.
  NavSurface* MakeFloor(std::vector<NavObstacle> obstacles, float side = 20.0f) {
    GameObject* g = GameObject::Create("floor");
    NavSurface* s = g->AddComponent<NavSurface>();
    s->size = {side, side};
    // With colliders ignored, the given list alone decides where the floor is blocked.
    s->isUsingColliders = false;
    s->obstacles = std::move(obstacles);
    // Built here instead of in the first frame, so that a test can call SetDestination straight
    // after making its agent. EXPECT is used because ASSERT returns without a value, which a
    // function returning a pointer cannot do.
    EXPECT_TRUE(s->Rebuild());
    return s;
  }
  NavAgent* MakeAgent(glm::vec3 at, const char* name = "walker") {
    GameObject* g = GameObject::Create(name);
    // Placed before the agent is added, because adding it wakes it at once and it should join the
    // surface here, not at the origin.
    g->transform()->SetPosition(at);
    return g->AddComponent<NavAgent>();
  }
  glm::vec3 At(const NavAgent* a) const { return a->transform()->position(); }
  // Runs frames until the agent has no path left (or the limit); returns frames run.
  int WalkOut(NavAgent* a, int limit, const std::function<void()>& eachFrame = {}) {
    int n = 0;
    // Both states count as walking: a destination just given may still be waiting for its path,
    // and testing hasPath alone could end the loop before the first step. When the limit runs out
    // the result is not below it, so callers take a smaller number as arrival.
    while (a->hasPath() || a->pathPending()) {
      if (n++ >= limit) break;
      Frames();
      if (eachFrame) eachFrame();
    }
    return n;
  }
};

TEST_F(NavAgentTest, WalksAroundAnObstacleToItsStoppingDistance) {
  struct Case {
    const char* name;
    NavObstacle obstacle;
    float stoppingDistance;
    // The footprint that must never be entered by the agent's centre.
    std::function<bool(glm::vec3)> isInside;
  };
  // NavObstacle::Box takes half extents: {1, 4} blocks x from -1 to 1 and z from -4 to 4, as its
  // isInside test shows.
  const Case cases[] = {
      {"circle", NavObstacle::Circle({0, 0}, 2.0f), 0.0f, [](glm::vec3 p) { return std::hypot(p.x, p.z) < 2.0f; }},
      {"box", NavObstacle::Box({0, 0}, {1.0f, 4.0f}), 1.0f,
       [](glm::vec3 p) { return std::abs(p.x) < 1.0f && std::abs(p.z) < 4.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavSurface* floor = MakeFloor({c.obstacle});
    // Start and goal lie 0.2 to one side of the obstacle's centre line, so one way round is
    // shorter than the other.
    NavAgent* agent = MakeAgent({-6, 0, 0.2f});
    agent->stoppingDistance = c.stoppingDistance;
    const glm::vec3 goal{6, 0, 0.2f};
    ASSERT_TRUE(agent->SetDestination(goal));
    bool crossed = false;
    // The flag stays set once a frame finds the centre inside, even if the agent has left again by
    // the end.
    const int frames = WalkOut(agent, 600, [&] { crossed = crossed || c.isInside(At(agent)); });
    EXPECT_LT(frames, 600);
    EXPECT_FALSE(crossed);
    // A stopping distance of 0 still leaves a tolerance of 0.1, so the circle case allows 0.11 and
    // the box case 1.01.
    EXPECT_LE(Flat(At(agent), goal), std::max(c.stoppingDistance, 0.1f) + 0.01f);
    EXPECT_FLOAT_EQ(At(agent).y, 0.0f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    // Arrived means it stays put.
    const glm::vec3 rest = At(agent);
    Frames(30);
    EXPECT_LT(Flat(At(agent), rest), 1e-4f);
    Destroy(agent->gameObject());
    Destroy(floor->gameObject());
    // Destroy takes effect at the end of a frame. Without this one, the next case would start with
    // the old floor and agent still present.
    Frames();
  }
}

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathAndShrinks) {
  MakeFloor({NavObstacle::Circle({0, 0}, 2.0f)});
  NavAgent* agent = MakeAgent({-6, 0, 0});
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);  // nowhere to go yet
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  // Gives the path time to be worked out, since the distance is read from it.
  Frames(2);
  ASSERT_TRUE(agent->hasPath());
  float last = agent->remainingDistance();
  // With 0.4 of clearance the way round is about 12.97: two tangents of 5.5 and an arc of 1.98 at
  // radius 2.4. Two frames of walking take off little of that.
  EXPECT_GT(last, 12.0f);  // around the obstacle, longer than the straight line
  int checks = 0;
  while (agent->hasPath() && checks++ < 100) {
    Frames(5);
    const float now = agent->remainingDistance();
    // The small allowance absorbs rounding. Real growth would mean that the path had become longer
    // during the walk.
    EXPECT_LE(now, last + 1e-3f);
    last = now;
  }
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, StoppedAgentHaltsAndResumesItsWalk) {
  MakeFloor({});
  NavAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Frames(30);
  // Makes sure the agent is truly moving, or the halt below would prove nothing.
  ASSERT_GT(glm::length(agent->velocity()), 0.5f);
  agent->isStopped = true;
  // The flag is acted on in the next frame, so the resting place is read after it.
  Frames();
  const glm::vec3 halted = At(agent);
  Frames(60);
  EXPECT_LT(Flat(At(agent), halted), 1e-4f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(agent->pathPending());
  // No new destination is given: the stop held the old one back, and clearing the flag is enough
  // to take up the walk again.
  agent->isStopped = false;
  EXPECT_LT(WalkOut(agent, 600), 600);
  EXPECT_LE(Flat(At(agent), {6, 0, 0}), 0.1f);
}

TEST_F(NavAgentTest, StoppedAgentIsNotPushedByOthers) {
  MakeFloor({});
  // Stands on the straight line between the walker's start and goal. It has simply been given no
  // destination; isStopped is left alone.
  NavAgent* still = MakeAgent({0, 0, 0}, "still");
  NavAgent* walker = MakeAgent({-4, 0, 0}, "walker");
  ASSERT_TRUE(walker->SetDestination({4, 0, 0}));
  // Four seconds. The walker must have got beyond x = 3, so it cannot pass the test by halting in
  // front of the other one.
  Frames(240);
  EXPECT_LT(Flat(At(still), {0, 0, 0}), 1e-4f);
  EXPECT_GT(At(walker).x, 3.0f);
}

TEST_F(NavAgentTest, AnAgentBoxedInByStoppedOnesWalksOutOnlyThroughThem) {
  MakeFloor({});
  std::vector<NavAgent*> ring;
  for (int k = 0; k < 8; ++k) {
    // 0.785398 is an eighth of a turn in radians. Eight agents at radius 0.75 have neighbouring
    // centres 2 * 0.75 * sin(22.5°) = 0.57 apart, so one squeezing through would pass within 0.29
    // of two centres.
    const float a = 0.785398f * static_cast<float>(k);
    ring.push_back(MakeAgent({0.75f * std::cos(a), 0, 0.75f * std::sin(a)}, "standing"));
  }
  for (NavAgent* r : ring) r->isStopped = true;
  NavAgent* boxed = MakeAgent({0, 0, 0}, "boxed");
  ASSERT_TRUE(boxed->SetDestination({4, 0, 0}));
  Frames(180);
  EXPECT_LT(At(boxed).x, 0.6f);  // no gap between them is wide enough

  // The destination is still held, so ignoring the others is all it takes for the agent to set
  // off.
  boxed->avoidsOthers = false;
  WalkOut(boxed, 600);
  EXPECT_GT(At(boxed).x, 3.5f);
  // The ring must still stand where it was placed: the boxed agent passed through its members
  // without pushing them aside.
  for (int k = 0; k < 8; ++k) {
    const float a = 0.785398f * static_cast<float>(k);
    EXPECT_LT(Flat(At(ring[static_cast<size_t>(k)]), {0.75f * std::cos(a), 0, 0.75f * std::sin(a)}), 1e-3f) << k;
  }
}

TEST_F(NavAgentTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  struct Case {
    const char* name;
    NavObstacle obstacle;
    glm::vec3 goal;
    glm::vec3 reachableEnd;  // the reachable point nearest the goal
  };
  const Case cases[] = {
      // Inside the obstacle: the edge of the clearance around it (radius 2 + 0.4), on
      // the agent's side.
      {"inside obstacle", NavObstacle::Circle({0, 0}, 2.0f), {-0.5f, 0, 0}, {-2.4f, 0, 0}},
      // Beyond a wall across the whole floor: the near face of the wall.
      {"other side of a wall", NavObstacle::Box({0, 0}, {0.5f, 11.0f}), {5, 0, 0}, {-0.9f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavSurface* floor = MakeFloor({c.obstacle});
    NavAgent* agent = MakeAgent({-6, 0, 0});
    // A goal that cannot be reached is still accepted. The agent walks as near as it can and then
    // counts as arrived, with no speed and no distance left.
    ASSERT_TRUE(agent->SetDestination(c.goal));
    EXPECT_LT(WalkOut(agent, 600), 600);
    // As close as the mesh's outline (a cell or two off the true shape) allows.
    EXPECT_LE(Flat(At(agent), c.reachableEnd), 0.5f);
    // Bounds the distance to the real goal as well: for the circle 1.9 + 0.25 = 2.15, for the wall
    // 5.9 + 0.25 = 6.15. The wall's half length of 11 reaches past the floor's edge at 10, so
    // there is no way round it.
    EXPECT_LE(Flat(At(agent), c.goal), Flat(c.reachableEnd, c.goal) + 0.25f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    Destroy(agent->gameObject());
    Destroy(floor->gameObject());
    Frames();
  }
}

TEST_F(NavAgentTest, RebuiltSurfaceKeepsAgentsWalkingAroundTheNewObstacle) {
  NavSurface* floor = MakeFloor({});
  NavAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Frames(20);
  const glm::vec3 before = At(agent);
  floor->obstacles.push_back(NavObstacle::Circle({0, 0}, 2.0f));  // a shelf was built
  // Changing the list has no effect on the mesh until this call. The agent has to be carried over
  // to the new mesh with its place and its destination, as SetDestination is not called again.
  ASSERT_TRUE(floor->Rebuild());
  EXPECT_EQ(floor->agentCount(), 1);
  EXPECT_LT(Flat(At(agent), before), 1e-4f);
  bool crossed = false;
  EXPECT_LT(WalkOut(agent, 600, [&] { crossed = crossed || std::hypot(At(agent).x, At(agent).z) < 2.0f; }), 600);
  EXPECT_FALSE(crossed);
  EXPECT_LE(Flat(At(agent), {6, 0, 0}), 0.1f);
}

TEST_F(NavAgentTest, InactiveAgentLeavesTheCrowdAndRejoinsWhereItStands) {
  NavSurface* floor = MakeFloor({});
  NavAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Frames(20);
  EXPECT_EQ(floor->agentCount(), 1);

  // Leaves the surface at once, without a frame, and from then on refuses destinations.
  agent->gameObject()->SetActive(false);
  EXPECT_EQ(floor->agentCount(), 0);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  // Moved while it is out of the crowd, so on its return it has to take its place from the
  // transform and not from where it stood before.
  agent->transform()->SetPosition({3, 0, 3});
  Frames(10);

  agent->gameObject()->SetActive(true);
  EXPECT_EQ(floor->agentCount(), 1);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());  // the old walk order is gone
  // Half a second at rest shows that neither the old place nor the old goal pulls it away.
  Frames(30);
  EXPECT_LT(Flat(At(agent), {3, 0, 3}), 1e-4f);
  ASSERT_TRUE(agent->SetDestination({3, 0, -3}));
  EXPECT_LT(WalkOut(agent, 600), 600);
  EXPECT_LE(Flat(At(agent), {3, 0, -3}), 0.1f);
}

TEST_F(NavAgentTest, MovedOrWarpedAgentWalksOnFromItsNewPlace) {
  MakeFloor({});
  NavAgent* moved = MakeAgent({-6, 0, 0}, "moved");
  NavAgent* warped = MakeAgent({-6, 0, 4}, "warped");
  ASSERT_TRUE(moved->SetDestination({6, 0, 0}));
  ASSERT_TRUE(warped->SetDestination({6, 0, 4}));
  Frames(10);

  moved->transform()->SetPosition({2, 0, -5});  // as a tween or a teleport would
  // Warp acts within the call and drops the path, so this agent stays where it is put. Moving the
  // transform, as above, keeps the destination, and that agent walks on to it.
  ASSERT_TRUE(warped->Warp({0, 0, 5}));
  EXPECT_LT(Flat(At(warped), {0, 0, 5}), 1e-4f);
  EXPECT_FALSE(warped->hasPath());
  Frames();
  // The margin of 0.2 leaves room for the step it takes towards its goal in this same frame.
  EXPECT_LT(Flat(At(moved), {2, 0, -5}), 0.2f);
  EXPECT_LT(WalkOut(moved, 600), 600);
  EXPECT_LE(Flat(At(moved), {6, 0, 0}), 0.1f);
  EXPECT_LT(Flat(At(warped), {0, 0, 5}), 1e-4f);
}

TEST_F(NavAgentTest, AgentWithoutASurfaceRefusesToWalk) {
  NavAgent* agent = MakeAgent({1, 0, 1});
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  EXPECT_FALSE(agent->Warp({5, 0, 5}));
  EXPECT_FALSE(agent->isOnNavMesh());
  Frames(5);
  EXPECT_EQ(At(agent), glm::vec3(1, 0, 1));

  // A surface made later takes in the agents already there.
  GameObject* g = GameObject::Create("floor");
  NavSurface* floor = g->AddComponent<NavSurface>();
  floor->size = {20.0f, 20.0f};
  floor->isUsingColliders = false;
  // The size and the collider switch must be set before this frame, since the build uses the
  // values it finds then.
  Frames();  // the surface builds when it starts
  EXPECT_EQ(floor->agentCount(), 1);
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
}

TEST_F(NavAgentTest, SurfaceTakesSolidCollidersAsObstacles) {
  GameObject* shelf = GameObject::Create("shelf");
  shelf->transform()->SetPosition({2, 0, 0});
  Collider* box = shelf->AddComponent<Collider>();
  // A collider's size is its full width, unlike the half extents of NavObstacle::Box. This shelf
  // covers x from 1 to 3 and z from -3 to 3.
  box->size = {2.0f, 6.0f};
  box->Rebuild();
  GameObject* zone = GameObject::Create("zone");
  zone->transform()->SetPosition({-5, 0, 5});
  Collider* trigger = zone->AddComponent<Collider>();
  // Set before Rebuild, so that the zone is already a trigger when the floor looks for solid
  // bodies.
  trigger->isTrigger = true;
  trigger->size = {3.0f, 3.0f};
  trigger->Rebuild();

  GameObject* g = GameObject::Create("floor");
  NavSurface* floor = g->AddComponent<NavSurface>();
  floor->size = {20.0f, 20.0f};
  Frames();
  ASSERT_TRUE(floor->mesh().isBuilt());
  glm::vec3 nearest;
  ASSERT_TRUE(floor->mesh().NearestPoint({2, 0, 0}, nearest));
  // From the middle of the shelf it is 1 to the long side plus 0.4 of clearance. Asking for 1.3
  // instead of 1.4 allows for the cell size of the mesh.
  EXPECT_GT(Flat(nearest, {2, 0, 0}), 1.3f);  // out of the shelf and its clearance
  ASSERT_TRUE(floor->mesh().NearestPoint({-5, 0, 5}, nearest));
  EXPECT_LT(Flat(nearest, {-5, 0, 5}), 1e-3f);  // a trigger is walked through
}

TEST_F(NavAgentTest, ASolidSwitchedOnOrOffAfterTheStartReshapesTheFloorBeforeTheNextStep) {
  GameObject* g = GameObject::Create("floor");
  NavSurface* floor = g->AddComponent<NavSurface>();
  floor->size = {20.0f, 20.0f};
  GameObject* desk = GameObject::Create("desk");
  Collider* box = desk->AddComponent<Collider>();
  box->size = {2.0f, 6.0f};
  // Switched off before the first frame, so the floor is laid without the desk and its middle
  // starts out walkable.
  desk->SetActive(false);  // not built when the floor is laid
  NavAgent* agent = MakeAgent({-6, 0, 0});
  Frames();
  glm::vec3 nearest;
  ASSERT_TRUE(floor->mesh().NearestPoint({0, 0, 0}, nearest));
  EXPECT_LT(Flat(nearest, {0, 0, 0}), 1e-3f);

  desk->SetActive(true);  // built: the way across is closed from the next step
  // Given before a frame has run since the desk appeared. The floor must still be reshaped in time
  // for the first step, or the agent would set off straight through.
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  // The desk's size of 2 by 6 gives the half widths 1 and 3 tested in each frame.
  bool crossed = false;
  EXPECT_LT(WalkOut(agent, 900, [&] { crossed = crossed || (std::abs(At(agent).x) < 1.0f && std::abs(At(agent).z) < 3.0f); }),
            900);
  EXPECT_FALSE(crossed);
  EXPECT_LE(Flat(At(agent), {6, 0, 0}), 0.1f);

  desk->SetActive(false);  // taken away: the floor under it is walkable again
  Frames();
  ASSERT_TRUE(floor->mesh().NearestPoint({0, 0, 0}, nearest));
  EXPECT_LT(Flat(nearest, {0, 0, 0}), 1e-3f);
}

// A worker at its post or a customer in a line when a place is built over it: the body
// that appears sets it beside itself, and from there it walks on round the new body.
TEST_F(NavAgentTest, AnAgentStandingWhereASolidAppearsIsSetBesideItAndWalksOn) {
  GameObject* g = GameObject::Create("floor");
  NavSurface* floor = g->AddComponent<NavSurface>();
  floor->size = {20.0f, 20.0f};
  GameObject* place = GameObject::Create("place");
  Collider* box = place->AddComponent<Collider>();
  box->size = {4.0f, 2.0f};
  place->SetActive(false);
  // Inside the place to come, which covers x from -2 to 2 and z from -1 to 1. The face at z = 1 is
  // nearest, 0.8 away, against 1.7 to the one at x = 2.
  NavAgent* agent = MakeAgent({0.3f, 0, 0.2f});
  GameObject* body = agent->gameObject();
  // The agent gets a solid round body of its own, so that the collision between the two bodies can
  // move it out. The walker then has to go on from where physics put it.
  Collider* round = body->AddComponent<Collider>();
  round->shape = ColliderShape::Circle;
  round->radius = 0.35f;
  body->AddComponent<Rigidbody>();
  Frames(3);

  place->SetActive(true);
  Frames(3);
  const glm::vec3 p = At(agent);
  // Half the depth of the place plus the body's radius, 1 + 0.35 = 1.35, is the least distance at
  // which the two no longer overlap. Either side in z is accepted.
  EXPECT_GE(std::abs(p.z), 1.0f + 0.35f) << p.x << "," << p.z;  // out by the nearest face
  // Leaving by the nearest face, at z = 1, puts the place between the agent and this goal, so the
  // walk must lead round it.
  ASSERT_TRUE(agent->SetDestination({0, 0, -6}));
  bool crossed = false;
  EXPECT_LT(WalkOut(agent, 900, [&] { crossed = crossed || (std::abs(At(agent).x) < 2.0f && std::abs(At(agent).z) < 1.0f); }),
            900);
  EXPECT_FALSE(crossed);
  EXPECT_LE(Flat(At(agent), {0, 0, -6}), 0.1f);
}

TEST_F(NavAgentTest, FiftyAgentsCrossTheFloorWithoutEnteringTheObstacle) {
  MakeFloor({NavObstacle::Circle({0, 0}, 2.0f)}, 30.0f);
  std::vector<NavAgent*> crowd;
  std::vector<glm::vec3> goals;
  // Five columns of ten from the left half to the right half, two units apart, so that
  // agents can still pass between those already standing at their spots.
  for (int i = 0; i < 50; ++i) {
    // Rows run from -9 to 9 and column offsets from 0 to 8. Agent 0 goes from (-11, -9) to (3, -9)
    // and agent 49 from (-3, 9) to (11, 9), so each has 14 units to cover in a straight line.
    const float row = static_cast<float>(i % 10) * 2.0f - 9.0f;
    const float column = static_cast<float>(i / 10) * 2.0f;
    crowd.push_back(MakeAgent({-11.0f + column, 0, row}));
    goals.push_back({3.0f + column, 0, row});
    ASSERT_TRUE(crowd.back()->SetDestination(goals.back()));
  }
  bool entered = false;
  // Runs the full 30 seconds even if the crowd arrives sooner, so agents that are already standing
  // are watched too. One flag gathers the result and spares a failure message for each agent and
  // frame.
  for (int frame = 0; frame < 1800; ++frame) {
    Frames();
    for (NavAgent* a : crowd) entered = entered || std::hypot(At(a).x, At(a).z) < 2.0f;
  }
  EXPECT_FALSE(entered);
  int arrived = 0;
  for (size_t i = 0; i < crowd.size(); ++i)
    if (!crowd[i]->hasPath() && Flat(At(crowd[i]), goals[i]) <= 0.1f) ++arrived;
  // Having no path left is not enough, since an agent may also give up its walk early; the count
  // requires it to be within 0.1 of its own goal as well.
  EXPECT_EQ(arrived, 50);
}

TEST_F(NavAgentTest, SceneFilesCanSetTheWalkingFields) {
  // Scene files name types and fields as strings, so a renamed or unregistered one would compile
  // and fail only on loading. The pointer is asserted before it is used for the field lookups.
  const ComponentType* agent = ComponentRegistry::Find("NavAgent");
  ASSERT_NE(agent, nullptr);
  for (const char* field : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "height"})
    EXPECT_NE(agent->FindField(field), nullptr) << field;
  const ComponentType* surface = ComponentRegistry::Find("NavSurface");
  ASSERT_NE(surface, nullptr);
  for (const char* field : {"size", "agentRadius", "agentHeight", "cellSize", "maxAgents", "isUsingColliders"})
    EXPECT_NE(surface->FindField(field), nullptr) << field;
}

TEST_F(NavAgentTest, SceneFileWalkerGoesAroundTheTurnedShelfOfItsScene) {
  // The walker and the shelf come before the floor: the floor still takes both in.
  const char* scene = R"({"objects": [
    {"name": "Walker", "transform": {"position": [0, 0, -5]},
     "components": [{"type": "NavAgent", "speed": 4, "stoppingDistance": 0.5}]},
    {"name": "Shelf", "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0]},
     "components": [{"type": "Collider", "shape": "Box", "size": [1, 8]}]},
    {"name": "Floor", "components": [{"type": "NavSurface", "size": [20, 20], "agentRadius": 0.5}]}
  ]})";
  ObjectLoader loader;
  ASSERT_TRUE(loader.BuildScene(nlohmann::json::parse(scene), "nav.json")) << loader.error();
  // Building and activating are separate steps. The floor can start and collect the shelf only
  // once the objects are active.
  loader.Activate();
  Frames();  // the floor starts and builds
  // Roots keep the order of the file, and the walker is listed first.
  NavAgent* walker = loader.roots()[0]->GetComponent<NavAgent>();
  ASSERT_NE(walker, nullptr);
  ASSERT_TRUE(walker->SetDestination({0, 0, 5}));
  Frames(2);
  // The straight way would be 10. The two frames before it let the path be worked out.
  EXPECT_GT(walker->remainingDistance(), 13.0f);  // round an end of the 8-long shelf (about 14)
  bool crossed = false;
  EXPECT_LT(WalkOut(walker, 900, [&] {
              // The quarter turn about y swaps the shelf's sides: its size of 1 by 8 now covers x
              // from -4 to 4 and z from -0.5 to 0.5. A floor that ignored the rotation would let
              // the walker cross here.
              crossed = crossed || (std::abs(At(walker).x) < 4.0f && std::abs(At(walker).z) < 0.5f);
            }),
            900);
  EXPECT_FALSE(crossed);
  // The stopping distance of 0.5 comes from the scene file, plus 0.01 of tolerance.
  EXPECT_LE(Flat(At(walker), {0, 0, 5}), 0.51f);
}

}  // namespace
}  // namespace sf::test
