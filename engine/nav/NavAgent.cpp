#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavSurface.h"

namespace sf {

REGISTER_COMPONENT(NavAgent, FIELD(speed, Between(0, 100)), FIELD(acceleration, Between(0.01, 1000)),
                   FIELD(angularSpeed, Between(0, 3600)), FIELD(stoppingDistance, Between(0, 100)),
                   FIELD(radius, Between(0.01, 2)), FIELD(height, Between(0.01, 10)));

namespace {
// The crowd slows an agent down near its goal and would creep on for ever: this close
// counts as there, whatever the stopping distance.
constexpr float kArrivalDistance = 0.05f;  // world units
constexpr int kMaxStraightPoints = 256;
constexpr float kTurnMinSpeed = 0.05f;  // world units per second; slower agents keep their facing

float Distance2D(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void NavAgent::OnEnable() {
  NavSurface* s = NavSurface::Find();
  if (s) s->Join(this);
}

void NavAgent::OnDisable() {
  isWalking = false;
  if (NavSurface* s = surface) s->Leave(this);
  surface.Reset();
}

void NavAgent::OnDestroy() {
  if (NavSurface* s = surface) s->Leave(this);
  surface.Reset();
}

bool NavAgent::SetDestination(const glm::vec3& point) {
  NavSurface* s = surface;
  if (!s || s->crowd() == nullptr || crowdIndex < 0) return false;
  glm::vec3 nearest;
  const float search = std::max(s->size.x, s->size.y);
  if (!s->mesh().NearestPoint(point, nearest, search)) return false;
  target = nearest;
  isWalking = true;
  isTargetSent = false;
  return true;
}

void NavAgent::ResetPath() {
  isWalking = false;
  currentVelocity = glm::vec3(0.0f);
}

bool NavAgent::Warp(const glm::vec3& point) {
  NavSurface* s = surface;
  if (!s || s->crowd() == nullptr) return false;
  isWalking = false;
  currentVelocity = glm::vec3(0.0f);
  s->AddToCrowd(*this, point);
  return crowdIndex >= 0;
}

bool NavAgent::pathPending() const {
  NavSurface* s = surface;
  if (!isWalking || isStopped || !s || !s->crowd() || crowdIndex < 0) return false;
  if (!isTargetSent) return true;
  const dtCrowdAgent* ag = s->crowd()->getAgent(crowdIndex);
  return ag->targetState != DT_CROWDAGENT_TARGET_VALID && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

float NavAgent::remainingDistance() const {
  if (!isWalking) return 0.0f;
  NavSurface* s = surface;
  if (!s || !s->crowd() || crowdIndex < 0 || pathPending() || !isTargetSent)
    return Distance2D(transform()->position(), target);
  const dtCrowdAgent* ag = s->crowd()->getAgent(crowdIndex);
  // Along the straightened corridor: the agent's position, its turns, and the end of the
  // corridor (the nearest reachable point when the destination cannot be reached).
  float points[kMaxStraightPoints * 3];
  int count = 0;
  const dtPathCorridor& corridor = ag->corridor;
  s->mesh().query()->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                       points, nullptr, nullptr, &count, kMaxStraightPoints);
  if (count == 0) return Distance2D(transform()->position(), target);
  float length = 0.0f;
  for (int i = 1; i < count; ++i) length += std::sqrt(dtVdist2DSqr(&points[(i - 1) * 3], &points[i * 3]));
  return length;
}

void NavAgent::ApplyParams() {
  NavSurface* s = surface;
  if (!s || !s->crowd() || crowdIndex < 0) return;
  dtCrowdAgentParams p{};
  p.radius = std::clamp(radius, 0.05f, 2.0f);
  p.height = std::max(height, 0.1f);
  p.maxAcceleration = std::max(acceleration, 0.01f);
  p.maxSpeed = std::max(speed, 0.0f);
  // An agent only collides with and steers round the agents within this range of it.
  p.collisionQueryRange = avoidsOthers ? p.radius * 12.0f : 0.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  // No separation force: it keeps pushing an agent off a goal next to another agent's,
  // and characters here must reach their spots. Avoidance and collisions keep them apart.
  p.separationWeight = 0.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (avoidsOthers) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  s->crowd()->updateAgentParameters(crowdIndex, &p);
}

// No walk is shorter than the straight line to its end: an agent that far from both
// the end of its corridor and its destination has not arrived, and the walk along the
// corridor need not be measured (most agents, most steps).
bool NavAgent::IsSurelyFartherThan(float distance, const dtCrowdAgent& ag) const {
  constexpr float kMargin = 0.01f;  // world units, far above the rounding of a walk's length
  const float* end = ag.corridor.getTarget();
  const glm::vec3 at{ag.npos[0], 0.0f, ag.npos[2]};
  return Distance2D(at, glm::vec3(end[0], 0.0f, end[2])) > distance + kMargin &&
         Distance2D(transform()->position(), target) > distance + kMargin;
}

void NavAgent::AfterStep(float seconds) {
  NavSurface* s = surface;
  if (!s || !s->crowd() || crowdIndex < 0) return;
  const dtCrowdAgent* ag = s->crowd()->getAgent(crowdIndex);
  const glm::vec3 placed{ag->npos[0], s->mesh().settings().floorY, ag->npos[2]};
  transform()->SetPosition(placed);
  lastPlaced = placed;

  const bool isMoving = isWalking && !isStopped;
  currentVelocity = isMoving ? glm::vec3(ag->vel[0], 0.0f, ag->vel[2]) : glm::vec3(0.0f);
  if (isMoving && isTargetSent) {
    const float arrival = std::max(stoppingDistance, kArrivalDistance);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      ResetPath();
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !IsSurelyFartherThan(arrival, *ag) &&
               remainingDistance() <= arrival) {
      ResetPath();  // arrived: the next step drops the move request and holds it still
    }
  }

  // Face the way it walks, turning at most angularSpeed.
  const float moving = std::hypot(currentVelocity.x, currentVelocity.z);
  if (angularSpeed > 0.0f && moving > kTurnMinSpeed && seconds > 0.0f) {
    const glm::vec3 f = transform()->forward();
    const float current = std::atan2(f.x, f.z);
    const float wanted = std::atan2(currentVelocity.x, currentVelocity.z);
    float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float maxTurn = glm::radians(angularSpeed) * seconds;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    transform()->SetRotation(glm::angleAxis(current + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
  }
}

}  // namespace sf
