#include "engine/nav/NavSurface.h"

#include <algorithm>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace sf {

REGISTER_COMPONENT(NavSurface, FIELD(size, Between(1, 200)), FIELD(agentRadius, Between(0, 2)),
                   FIELD(agentHeight, Between(0.1, 10)), FIELD(cellSize, Between(0.1, 2)),
                   FIELD(maxAgents, Between(1, 1024)), FIELD(isUsingColliders));

namespace {
constexpr float kMaxAgentRadius = 2.0f;  // world units; the crowd's neighbour grid is sized by it
}

NavSurface::NavSurface() : navMesh(std::make_unique<NavMesh>()) {}

// Runs before the members are destroyed, so the crowd goes before the mesh it was initialised
// with.
NavSurface::~NavSurface() { FreeCrowd(); }

NavSurface* NavSurface::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().FindObjectOfType<NavSurface>();
}

void NavSurface::Awake() {
  // Agents that were enabled before this surface existed join it now.
  for (NavAgent* agent : Engine::Current().FindObjectsOfType<NavAgent>())
    if (agent->isActiveAndEnabled() && !agent->surface) Join(agent);
}

// Built again at start even when an early agent already had it built: by now every
// collider of the loaded scene has entered the physics world.
void NavSurface::Start() {
  Rebuild();
  Engine::Current().System<NavSystem>().Add(this);
}

void NavSurface::OnDestroy() {
  FreeCrowd();
  for (const Ref<NavAgent>& a : agents)
    if (a) a->surface.Reset();
  agents.clear();
}

bool NavSurface::Rebuild() {
  isBuildTried = true;
  if (PhysicsWorld* physics = Engine::Current().FindSystem<PhysicsWorld>()) solidsBuilt = physics->staticSolidsVersion();
  FreeCrowd();

  const glm::vec3 at = transform()->position();
  const glm::vec2 half = glm::abs(size) * 0.5f;
  NavBuildSettings settings;
  settings.floorMin = glm::vec2(at.x, at.z) - half;
  settings.floorMax = glm::vec2(at.x, at.z) + half;
  settings.floorY = at.y;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.cellSize = cellSize;

  std::vector<NavObstacle> all = obstacles;
  if (isUsingColliders) {
    for (const ColliderFootprint& f : Collider::LiveSolids()) {
      if (f.shape == ColliderShape::Circle) all.push_back(NavObstacle::Circle(f.center, f.radius));
      else all.push_back(NavObstacle::Box(f.center, f.size * 0.5f, f.angle));
    }
  }
  if (!navMesh->Build(settings, all)) return false;

  detourCrowd = dtAllocCrowd();
  if (!detourCrowd || !detourCrowd->init(std::max(1, maxAgents), kMaxAgentRadius, navMesh->detourMesh())) {
    Log::Warning("nav: the crowd could not be made");
    FreeCrowd();
    return false;
  }
  SetCheapAvoidance(*detourCrowd);
  for (const Ref<NavAgent>& a : agents)
    if (a) AddToCrowd(*a, a->transform()->position());
  return true;
}

// Obstacle avoidance samples velocities around the wanted one in rings of directions,
// refined level after level. Detour's own default (7 directions, 2 rings, 5 levels: 75
// samples an agent a tick) was over half of the crowd's time; two levels of 5 directions
// and 2 rings (22 samples) steer the store's walkers round each other as well: the bot
// played the three marts to the end with the in-game checks on, five seeds, no character
// stuck (with the default, one seed's thief got stuck). One level (11 samples) is not
// enough: a crowd of fifty crossing the floor then pressed into an obstacle.
void NavSurface::SetCheapAvoidance(dtCrowd& crowd) {
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &params);
}

void NavSurface::FreeCrowd() {
  for (const Ref<NavAgent>& a : agents) {
    if (!a) continue;
    a->crowdIndex = -1;
    a->isTargetSent = false;
    a->currentVelocity = glm::vec3(0.0f);
  }
  dtFreeCrowd(detourCrowd);
  detourCrowd = nullptr;
}

int NavSurface::agentCount() const {
  if (!detourCrowd) return 0;
  int count = 0;
  // Detour's getAgentCount is the number of slots, used or not, so the active ones have to be
  // counted.
  for (int i = 0; i < detourCrowd->getAgentCount(); ++i)
    if (detourCrowd->getAgent(i)->active) ++count;
  return count;
}

void NavSurface::Join(NavAgent* agent) {
  agent->surface = this;
  if (std::find(agents.begin(), agents.end(), Ref<NavAgent>(agent)) == agents.end()) agents.emplace_back(agent);
  // The agent must be listed by now, because Rebuild adds agents from the list. After a failed
  // build it just waits there.
  if (!detourCrowd && !isBuildTried) Rebuild();  // an agent that walks before the scene started
  else if (detourCrowd && agent->crowdIndex < 0) AddToCrowd(*agent, agent->transform()->position());
}

void NavSurface::Leave(NavAgent* agent) {
  if (detourCrowd && agent->crowdIndex >= 0) detourCrowd->removeAgent(agent->crowdIndex);
  agent->crowdIndex = -1;
  agent->isTargetSent = false;
  agent->currentVelocity = glm::vec3(0.0f);
  std::erase_if(agents, [agent](const Ref<NavAgent>& a) { return !a || a.Get() == agent; });
}

void NavSurface::AddToCrowd(NavAgent& agent, const glm::vec3& at) {
  if (detourCrowd && agent.crowdIndex >= 0) detourCrowd->removeAgent(agent.crowdIndex);
  agent.crowdIndex = -1;
  agent.isTargetSent = false;
  glm::vec3 placed;
  // The search reaches as far as the longer floor side, 40 units for a size of (40, 20). An agent
  // with no walkable point in reach stays out of the crowd at index -1.
  if (!detourCrowd || !navMesh->NearestPoint(at, placed, std::max(size.x, size.y))) return;
  dtCrowdAgentParams params{};
  const float pos[3] = {placed.x, placed.y, placed.z};
  agent.crowdIndex = detourCrowd->addAgent(pos, &params);
  if (agent.crowdIndex < 0) {
    Log::Warning("nav: the crowd is full ({} agents), {} stands still", maxAgents, agent.name());
    return;
  }
  agent.ApplyParams();
  agent.transform()->SetPosition(placed);
  // Matches the transform just set, so the next Step does not mistake this placement for an
  // outside move.
  agent.lastPlaced = placed;
}

// One crowd tick. Before it: agents whose object was moved by something else are put
// where the object now stands, and halted agents drop their move request. After it:
// halted agents are put back where they stood (others may not push them), and every
// agent's object follows its agent.
void NavSurface::Step(float seconds) {
  std::erase_if(agents, [](const Ref<NavAgent>& a) { return !a; });
  if (isUsingColliders)
    if (PhysicsWorld* physics = Engine::Current().FindSystem<PhysicsWorld>();
        physics && physics->staticSolidsVersion() != solidsBuilt)
      Rebuild();
  if (!detourCrowd) return;

  struct Pinned {
    int index;
    dtPolyRef poly;
    float pos[3];
  };
  std::vector<Pinned> pinned;
  const dtNavMeshQuery* query = navMesh->query();
  for (const Ref<NavAgent>& ref : agents) {
    NavAgent& a = *ref;
    if (a.crowdIndex < 0) continue;
    const glm::vec3 now = a.transform()->position();
    if (glm::abs(now.x - a.lastPlaced.x) > 1e-4f || glm::abs(now.z - a.lastPlaced.z) > 1e-4f) {
      AddToCrowd(a, now);
      if (a.crowdIndex < 0) continue;
    }
    a.ApplyParams();
    dtCrowdAgent* ag = detourCrowd->getEditableAgent(a.crowdIndex);
    // Nobody near it on the last tick: it follows its corridor without weighing
    // avoidance samples (against the walls alone they only slow it near its end).
    if (ag->nneis == 0) ag->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    if (a.isStopped || !a.isWalking) {
      if (a.isTargetSent) detourCrowd->resetMoveTarget(a.crowdIndex);
      a.isTargetSent = false;
      for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
      Pinned p{a.crowdIndex, ag->corridor.getFirstPoly(), {ag->npos[0], ag->npos[1], ag->npos[2]}};
      pinned.push_back(p);
    } else if (!a.isTargetSent) {
      const float goal[3] = {a.target.x, a.target.y, a.target.z};
      const float extents[3] = {1.0f, 1.0f, 1.0f};
      dtPolyRef ref = 0;
      float onMesh[3];
      query->findNearestPoly(goal, extents, &navMesh->filter(), &ref, onMesh);
      if (ref && detourCrowd->requestMoveTarget(a.crowdIndex, ref, onMesh)) a.isTargetSent = true;
      else a.isWalking = false;  // nowhere to go on this mesh
    }
  }

  if (seconds > 0.0f) detourCrowd->update(seconds, nullptr);

  for (const Pinned& p : pinned) {
    dtCrowdAgent* ag = detourCrowd->getEditableAgent(p.index);
    std::copy(p.pos, p.pos + 3, ag->npos);
    if (p.poly) ag->corridor.reset(p.poly, p.pos);
    for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
  }
  for (const Ref<NavAgent>& ref : agents)
    if (ref) ref->AfterStep(seconds);
}

}  // namespace sf
