#include "engine/nav/NavMesh.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace sf::test {
namespace {

NavBuildSettings Floor20() {
  NavBuildSettings s;
  s.floorMin = {-10.0f, -10.0f};
  s.floorMax = {10.0f, 10.0f};
  s.agentRadius = 0.4f;
  return s;
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(NavMesh, ObstaclesAreGrownByAgentRadiusAndPathsGoAround) {
  struct Case {
    const char* name;
    NavObstacle obstacle;
    glm::vec3 probe;      // a point inside the obstacle
    float minClearance;   // nearest walkable point is at least this far from the probe
    float maxClearance;
  };
  const Case cases[] = {
      {"circle", NavObstacle::Circle({0, 0}, 2.0f), {0, 0, 0}, 2.3f, 2.7f},
      {"box", NavObstacle::Box({0, 0}, {1.0f, 3.0f}), {0, 0, 0}, 1.3f, 1.7f},
      // Turned a quarter: the long side now lies along x, so the short way out is along z.
      {"turned box", NavObstacle::Box({0, 0}, {1.0f, 3.0f}, glm::half_pi<float>()), {0, 0, 0}, 1.3f, 1.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor20(), {c.obstacle}));
    glm::vec3 nearest;
    ASSERT_TRUE(mesh.NearestPoint(c.probe, nearest));
    EXPECT_GE(FlatDistance(nearest, c.probe), c.minClearance);
    EXPECT_LE(FlatDistance(nearest, c.probe), c.maxClearance);
    EXPECT_FLOAT_EQ(nearest.y, 0.0f);
    const float around = mesh.PathLength({-6, 0, 0.1f}, {6, 0, 0.1f});
    EXPECT_GT(around, 12.05f);
    EXPECT_LT(around, 16.0f);
  }
  NavMesh open;
  ASSERT_TRUE(open.Build(Floor20(), {}));
  EXPECT_NEAR(open.PathLength({-6, 0, 0}, {6, 0, 0}), 12.0f, 0.01f);
}

TEST(NavMesh, TurnedBoxBlocksTheDirectionItIsTurnedInto) {
  NavMesh mesh;
  // A long wall along x once turned a quarter: it blocks the way along z, not along x.
  ASSERT_TRUE(mesh.Build(Floor20(), {NavObstacle::Box({0, 0}, {0.5f, 6.0f}, glm::half_pi<float>())}));
  EXPECT_NEAR(mesh.PathLength({-4, 0, 3}, {4, 0, 3}), 8.0f, 0.05f);
  EXPECT_GT(mesh.PathLength({0, 0, -3}, {0, 0, 3}), 12.0f);
}

TEST(NavMesh, PathCornersRunFromStartToEndAroundTheObstacle) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Floor20(), {NavObstacle::Circle({0, 0}, 2.0f)}));
  std::vector<glm::vec3> corners;
  ASSERT_TRUE(mesh.FindPath({-6, 0, 0.1f}, {6, 0, 0.1f}, corners));
  ASSERT_GE(corners.size(), 3u);  // it has to turn at least once
  EXPECT_LT(FlatDistance(corners.front(), {-6, 0, 0.1f}), 0.05f);
  EXPECT_LT(FlatDistance(corners.back(), {6, 0, 0.1f}), 0.05f);
  // Every leg keeps clear of the grown circle: sample points along it.
  for (size_t i = 1; i < corners.size(); ++i)
    for (float t = 0; t <= 1.0f; t += 0.05f) {
      const glm::vec3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * t;
      EXPECT_GT(FlatDistance(p, {0, 0, 0}), 2.2f) << "leg " << i << " at " << t;
    }
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += FlatDistance(corners[i], corners[i - 1]);
  EXPECT_NEAR(length, mesh.PathLength({-6, 0, 0.1f}, {6, 0, 0.1f}), 1e-3f);

  // A walk that cannot be made leaves no corners behind.
  NavMesh walled;
  ASSERT_TRUE(walled.Build(Floor20(), {NavObstacle::Box({0, 0}, {0.5f, 11.0f})}));
  EXPECT_FALSE(walled.FindPath({-5, 0, 0}, {5, 0, 0}, corners));
  EXPECT_TRUE(corners.empty());
}

TEST(NavMesh, WallAcrossTheFloorLeavesNoWalkBetweenTheHalves) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Floor20(), {NavObstacle::Box({0, 0}, {0.5f, 11.0f})}));
  EXPECT_LT(mesh.PathLength({-5, 0, 0}, {5, 0, 0}), 0.0f);
  EXPECT_GT(mesh.PathLength({-5, 0, -3}, {-5, 0, 3}), 0.0f);
}

TEST(NavMesh, UnusableSettingsOrACoveredFloorBuildNothing) {
  struct Case {
    const char* name;
    NavBuildSettings settings;
    std::vector<NavObstacle> obstacles;
  };
  NavBuildSettings flat = Floor20();
  flat.floorMax = {10.0f, -10.0f};
  NavBuildSettings noCell = Floor20();
  noCell.cellSize = 0.0f;
  NavBuildSettings noHeight = Floor20();
  noHeight.agentHeight = -1.0f;
  const Case cases[] = {
      {"zero depth", flat, {}},
      {"zero cell", noCell, {}},
      {"negative height", noHeight, {}},
      {"covered", Floor20(), {NavObstacle::Box({0, 0}, {11.0f, 11.0f})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor20(), {}));
    EXPECT_FALSE(mesh.Build(c.settings, c.obstacles));
    EXPECT_FALSE(mesh.isBuilt());
    glm::vec3 nearest;
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}, nearest));
    EXPECT_LT(mesh.PathLength({-5, 0, 0}, {5, 0, 0}), 0.0f);
  }
}

TEST(NavMesh, FloorCornersGiveTheSameMeshInEitherOrder) {
  NavBuildSettings swapped = Floor20();
  std::swap(swapped.floorMin, swapped.floorMax);
  swapped.floorY = 1.5f;
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(swapped, {}));
  glm::vec3 nearest;
  ASSERT_TRUE(mesh.NearestPoint({30, 0, 0}, nearest));
  EXPECT_NEAR(nearest.x, 9.6f, 0.15f);  // the floor's edge less the agent radius
  EXPECT_FLOAT_EQ(nearest.y, 1.5f);
}

TEST(NavMesh, NearestPointIsTheOneASearchOfTheWholeRadiusFinds) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Floor20(), {NavObstacle::Circle({0, 0}, 3.0f), NavObstacle::Box({6, 6}, {0.5f, 2.0f})}));
  struct Case {
    glm::vec3 probe;
    float radius;
  };
  const Case cases[] = {
      {{-5, 0, -5}, 50.0f},    // on the floor
      {{0, 0, 0}, 50.0f},      // deep in the circle: the way out is longer than a short look
      {{2.9f, 0, 0.3f}, 50.0f},  // just inside it
      {{6, 0, 6.5f}, 50.0f},   // inside the box
      {{14, 0, -3}, 50.0f},    // off the floor by more than a short look
      {{10.3f, 0, 2}, 50.0f},  // just off the floor
      {{0, 0, 0}, 1.0f},       // nothing walkable that close
      {{0, 0, 0}, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.probe.x << "," << c.probe.z << " within " << c.radius);
    const float center[3] = {c.probe.x, 0.0f, c.probe.z};
    const float extents[3] = {c.radius, 1.0f, c.radius};
    dtPolyRef ref = 0;
    float whole[3];
    mesh.query()->findNearestPoly(center, extents, &mesh.filter(), &ref, whole);
    glm::vec3 nearest;
    ASSERT_EQ(mesh.NearestPoint(c.probe, nearest, c.radius), ref != 0);
    if (!ref) continue;
    EXPECT_FLOAT_EQ(nearest.x, whole[0]);
    EXPECT_FLOAT_EQ(nearest.z, whole[2]);
  }
}

}  // namespace
}  // namespace sf::test
