#include "game/autoplay/AutoplayWalker.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/floor/LocationBase.h"

namespace sf {
namespace {

constexpr double kRefreshSeconds = 1.0;      // how often the solids are compared
constexpr double kReplanSeconds = 2.0;       // a walk is planned again this often
constexpr float kCornerReached = 0.3f;       // wu: a corner this near is passed
constexpr double kBlockedAfter = 0.6;        // s without moving while steering
constexpr double kSidestepSeconds = 0.35;
constexpr float kGridStep = 0.2f;            // wu between the points tried inside a trigger
constexpr float kInset = 0.25f;              // wu kept inside a trigger's edge

// The main camera's heading on the floor plane, as the player reads it.
float CameraYaw() {
  Camera* cam = Camera::main();
  if (!cam) return 0;
  glm::vec3 f = cam->transform()->forward();
  if (std::abs(f.x) + std::abs(f.z) < 1e-4f) f = cam->transform()->up();
  return std::atan2(f.x, f.z);
}

// The stick that walks the player along a world direction (x, z): the inverse of the
// player's turn of the axes by the camera's heading.
glm::vec2 AxesFor(glm::vec3 direction) {
  const float yaw = CameraYaw();
  const float c = std::cos(yaw), s = std::sin(yaw);
  glm::vec2 axes{direction.x * c - direction.z * s, direction.x * s + direction.z * c};
  const float len = glm::length(axes);
  return len > 1e-6f ? axes / len : glm::vec2(0.0f);
}

float Flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Collider* TriggerOf(LocationBase* location) {
  if (!location) return nullptr;
  for (Collider* c : location->gameObject()->GetComponents<Collider>())
    if (c->isTrigger && c->isActiveAndEnabled()) return c;
  return nullptr;
}

bool Inside(const ColliderFootprint& f, glm::vec2 p, float inset) {
  const glm::vec2 d = p - f.center;
  if (f.shape == ColliderShape::Circle) return glm::length(d) <= std::max(0.0f, f.radius - inset);
  const float c = std::cos(f.angle), s = std::sin(f.angle);
  const glm::vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
  const glm::vec2 half = glm::max(f.size * 0.5f - glm::vec2(inset), glm::vec2(0.05f));
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

}  // namespace

AutoplayWalker::AutoplayWalker() = default;
AutoplayWalker::~AutoplayWalker() = default;

bool AutoplayWalker::hasMesh() const { return mesh && mesh->isBuilt(); }

void AutoplayWalker::Reset() {
  mesh.reset();
  solidsSignature = 0;
  lastRefresh = -1e9;
  corners.clear();
  goal = glm::vec3(1e9f);
}

void AutoplayWalker::Refresh() {
  if (Time::time - lastRefresh < kRefreshSeconds && mesh) return;
  lastRefresh = Time::time;
  NavSurface* surface = NavSurface::Find();
  if (!surface) return;
  const std::vector<ColliderFootprint> solids = Collider::LiveSolids();
  size_t signature = solids.size();
  auto mix = [&signature](float v) {
    signature ^= std::hash<float>{}(std::round(v * 100.0f)) + 0x9e3779b9 + (signature << 6) + (signature >> 2);
  };
  for (const ColliderFootprint& f : solids) {
    mix(f.center.x);
    mix(f.center.y);
    mix(f.size.x + f.radius);
    mix(f.angle);
  }
  if (mesh && signature == solidsSignature) return;
  solidsSignature = signature;

  const glm::vec3 at = surface->transform()->position();
  const glm::vec2 half = glm::abs(surface->size) * 0.5f;
  NavBuildSettings settings;
  settings.floorMin = glm::vec2(at.x, at.z) - half;
  settings.floorMax = glm::vec2(at.x, at.z) + half;
  settings.floorY = at.y;
  settings.agentRadius = agentRadius;
  settings.agentHeight = surface->agentHeight;
  settings.cellSize = surface->cellSize;
  std::vector<NavObstacle> obstacles = surface->obstacles;
  for (const ColliderFootprint& f : solids) {
    if (f.shape == ColliderShape::Circle) obstacles.push_back(NavObstacle::Circle(f.center, f.radius));
    else obstacles.push_back(NavObstacle::Box(f.center, f.size * 0.5f, f.angle));
  }
  if (!mesh) mesh = std::make_unique<NavMesh>();
  mesh->Build(settings, obstacles);
  corners.clear();  // walks are planned again on the new floor
  goal = glm::vec3(1e9f);
}

bool AutoplayWalker::IsWalkable(glm::vec3 point) const {
  if (!hasMesh()) return true;
  glm::vec3 nearest;
  return mesh->NearestPoint(point, nearest, 0.5f) && Flat(nearest, point) < 0.05f;
}

glm::vec3 AutoplayWalker::StandPoint(LocationBase* location) {
  Collider* trigger = TriggerOf(location);
  if (!trigger) return location ? location->transform()->position() : glm::vec3(0.0f);
  const glm::vec2 c = trigger->Footprint().center;
  return StandPoint(location, glm::vec3(c.x, 0.0f, c.y));
}

glm::vec3 AutoplayWalker::StandPoint(LocationBase* location, glm::vec3 toward) {
  if (!location) return toward;
  Collider* trigger = TriggerOf(location);
  const glm::vec3 home = location->transform()->position();
  if (!trigger) return home;
  const ColliderFootprint f = trigger->Footprint();
  const float reach = f.shape == ColliderShape::Circle ? f.radius : 0.5f * glm::length(f.size);
  glm::vec3 best{f.center.x, 0.0f, f.center.y};
  float bestScore = 1e30f;
  bool found = false;
  for (float x = -reach; x <= reach; x += kGridStep)
    for (float z = -reach; z <= reach; z += kGridStep) {
      const glm::vec3 p{f.center.x + x, 0.0f, f.center.y + z};
      if (!Inside(f, {p.x, p.z}, kInset) || !IsWalkable(p)) continue;
      const float score = Flat(p, toward);
      if (score < bestScore) {
        bestScore = score;
        best = p;
        found = true;
      }
    }
  if (!found && hasMesh()) {
    // Nothing inside is walkable: the nearest walkable point still touches its edge.
    glm::vec3 nearest;
    if (mesh->NearestPoint(best, nearest, reach + 2.0f)) best = nearest;
  }
  return best;
}

float AutoplayWalker::WalkLength(glm::vec3 from, glm::vec3 to) const {
  if (!hasMesh()) return Flat(from, to);
  return mesh->PathLength(from, to);
}

bool AutoplayWalker::Plan(glm::vec3 from, glm::vec3 to) {
  corners.clear();
  nextCorner = 0;
  plannedAt = Time::time;
  if (hasMesh() && mesh->FindPath(from, to, corners) && corners.size() >= 2) {
    // The mesh's end may stop short of a goal inside a trigger's edge: finish straight.
    if (Flat(corners.back(), to) > 0.01f) corners.push_back(to);
    nextCorner = 1;
    return true;
  }
  corners = {from, to};
  nextCorner = 1;
  return false;
}

void AutoplayWalker::Stop(Input& input) { input.GamepadStick({0.0f, 0.0f}); }

bool AutoplayWalker::WalkTo(Transform* player, glm::vec3 to, Input& input) {
  if (!player) {
    Stop(input);
    return false;
  }
  const glm::vec3 at = player->position();
  if (Flat(at, to) <= arriveDistance) {
    Stop(input);
    blocked = 0;
    lastMovedAt = Time::time;
    lastPosition = at;
    return true;
  }
  if (Flat(goal, to) > 0.05f || corners.empty() || Time::time - plannedAt > kReplanSeconds) {
    goal = to;
    Plan(at, to);
  }
  while (nextCorner + 1 < corners.size() && Flat(at, corners[nextCorner]) < kCornerReached) ++nextCorner;

  // Stuck against something the mesh does not know (a customer, a door): step aside.
  if (Flat(at, lastPosition) > 0.02f) {
    lastPosition = at;
    lastMovedAt = Time::time;
    blocked = 0;
  } else {
    blocked = Time::time - lastMovedAt;
  }
  if (blocked > kBlockedAfter && Time::time > sidestepUntil) {
    const glm::vec3 ahead = corners[nextCorner] - at;
    // Turn alternately left and right of the way ahead, by how long it has been stuck.
    const float side = (static_cast<int>(blocked / kBlockedAfter) % 2 == 0) ? 1.0f : -1.0f;
    sidestep = glm::vec3(-ahead.z * side, 0.0f, ahead.x * side);
    sidestepUntil = Time::time + kSidestepSeconds;
    plannedAt = -1e9;  // plan again once the step is done
  }
  glm::vec3 direction = Time::time < sidestepUntil ? sidestep : corners[nextCorner] - at;
  direction.y = 0;
  input.GamepadStick(AxesFor(direction));
  return false;
}

}  // namespace sf
