#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace sf {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kSyncTolerance = 1e-5f;  // world units / radians; below this a body is left alone
constexpr int kPushDirections = 16;      // ways tried around a shape that appeared over a character
constexpr int kPushBisections = 24;      // halvings of the distance that clears it, per way
constexpr float kPushClearance = 2.0f * b2_linearSlop;  // world units left between the two after a push
constexpr float kPushTie = 1e-3f;        // world units; pushes this close count as equal
constexpr float kPushSampleStep = 0.1f;  // world units between the checks along a push
// World units: the middle of a character that a push may not carry across a solid. Above
// the contact slop (a character leaning on a wall does not count as in it), below any
// character's radius; with the sample step no wall is thin enough to slip between checks.
constexpr float kPushCoreRadius = 0.1f;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
    default: return b2_staticBody;
  }
}

// A Rigidbody that is being destroyed no longer counts.
Rigidbody* RigidbodyOn(const GameObject& object) {
  Rigidbody* rb = object.GetComponent<Rigidbody>();
  return rb && !rb->isLeaving() ? rb : nullptr;
}

BodyType TypeFor(const GameObject& object) {
  const Rigidbody* rb = RigidbodyOn(object);
  return rb ? rb->effectiveType() : BodyType::Static;
}

// The object whose body a collider joins: the nearest one up the hierarchy with a
// Rigidbody (a character's child triggers move with it and never touch it), else its own.
GameObject& BodyObjectOf(GameObject& object) {
  for (Transform* t = object.transform(); t; t = t->parent())
    if (RigidbodyOn(*t->gameObject())) return *t->gameObject();
  return object;
}

// The object's place on the physics plane: world x,z and the Box2D angle. A turn about
// +y by yaw maps (x,z) as Box2D's rotation by -yaw maps (x,y).
b2Transform PlaneTransform(const Transform& t) {
  const glm::vec3 p = t.position();
  const glm::vec3 f = t.forward();
  const float yaw = (std::abs(f.x) + std::abs(f.z) > 1e-6f) ? std::atan2(f.x, f.z) : 0.0f;
  return b2Transform(b2Vec2(p.x, p.z), b2Rot(-yaw));
}

// Every fixture whose fattened box meets the given one.
class FixtureQuery : public b2QueryCallback {
public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

// A collider's solid shape (Box2D lends the user data only through a non-const fixture).
bool IsSolid(const b2Fixture& f) { return !f.IsSensor() && const_cast<b2Fixture&>(f).GetUserData().pointer != 0; }

// True when a solid fixture of the body, placed at `at`, overlaps the other fixture.
bool Overlaps(const b2Body& body, const b2Transform& at, const b2Fixture& other) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    if (IsSolid(*f) && b2TestOverlap(f->GetShape(), 0, other.GetShape(), 0, at, other.GetBody()->GetTransform()))
      return true;
  return false;
}

// The body's solid fixtures' box when it stands at `at`.
b2AABB BoxAt(const b2Body& body, const b2Transform& at) {
  b2AABB box;
  box.lowerBound = box.upperBound = at.p;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (!IsSolid(*f)) continue;
    b2AABB one;
    f->GetShape()->ComputeAABB(&one, at, 0);
    box.Combine(one);
  }
  return box;
}

}  // namespace

struct PhysicsWorld::Body {
  Ref<GameObject> object;
  uint64_t key = 0;  // the map key: the object's instance id
  b2Body* body = nullptr;
  int fixtureCount = 0;
};

struct PhysicsWorld::Contact {
  Ref<Collider> a, b;
  uint32_t generationA = 0, generationB = 0;
  bool isEnter = true;
};

class PhysicsWorld::Listener : public b2ContactListener {
public:
  explicit Listener(PhysicsWorld& w) : owner(w) {}
  void BeginContact(b2Contact* contact) override { Collect(contact, true); }
  void EndContact(b2Contact* contact) override { Collect(contact, false); }

private:
  void Collect(b2Contact* contact, bool isEnter) {
    if (owner.isSilent) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;  // solid against solid: no trigger
    auto* a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
    if (!a || !b) return;
    owner.pending.push_back(Contact{a, b, a->generation, b->generation, isEnter});
  }
  PhysicsWorld& owner;
};

PhysicsWorld::PhysicsWorld() : world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  listener = std::make_unique<Listener>(*this);
  world->SetContactListener(listener.get());
  // A sleeping body would not notice a static trigger moved onto it.
  world->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  isSilent = true;
  world->SetContactListener(nullptr);
}

b2Body* PhysicsWorld::BodyOf(const GameObject& object) const {
  auto it = bodies.find(object.GetInstanceID());
  return it == bodies.end() ? nullptr : it->second->body;
}

// ---- bodies ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.fixture) return;
  GameObject& own = *collider.gameObject();
  GameObject& object = BodyObjectOf(own);
  auto& entry = bodies[object.GetInstanceID()];
  if (!entry) {
    entry = std::make_unique<Body>();
    entry->object = &object;
    entry->key = object.GetInstanceID();
    b2BodyDef def;
    def.type = ToBox2D(TypeFor(object));
    const b2Transform xf = PlaneTransform(*object.transform());
    def.position = xf.p;
    def.angle = xf.q.GetAngle();
    def.fixedRotation = true;  // turns come from the transform, never from contacts
    def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
    entry->body = world->CreateBody(&def);
    if (auto* rb = RigidbodyOn(object)) {
      rb->appliedType = rb->effectiveType();
      rb->isApplied = true;
    }
  }

  // The shape in the body's frame: the collider's own object may sit anywhere under it.
  const glm::vec3 scale = own.transform()->lossyScale();
  const float sx = std::abs(scale.x), sz = std::abs(scale.z);
  const b2Transform rel = b2MulT(PlaneTransform(*object.transform()), PlaneTransform(*own.transform()));
  const b2Vec2 offset = b2Mul(rel, b2Vec2(collider.center.x * sx, collider.center.y * sz));
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (collider.shape == ColliderShape::Circle) {
    circle.m_p = offset;
    circle.m_radius = std::max(collider.radius * std::max(sx, sz), b2_linearSlop);
    def.shape = &circle;
  } else {
    const float hx = std::max(0.5f * collider.size.x * sx, b2_linearSlop);
    const float hy = std::max(0.5f * collider.size.y * sz, b2_linearSlop);
    box.SetAsBox(hx, hy, offset, rel.q.GetAngle());
    def.shape = &box;
  }
  def.isSensor = collider.isTrigger;
  def.density = collider.isTrigger ? 0.0f : 1.0f;  // a character's triggers add no weight
  def.friction = 0.0f;  // characters slide along walls at full speed
  def.restitution = 0.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture = entry->body->CreateFixture(&def);
  collider.world = this;
  ++collider.generation;
  ++entry->fixtureCount;
  if (!collider.isTrigger && entry->body->GetType() == b2_staticBody) ++staticSolidsChanges;
  if (!collider.isTrigger && entry->body->GetType() != b2_dynamicBody) appeared.emplace_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (!collider.fixture) return;
  auto* owner = reinterpret_cast<Body*>(collider.fixture->GetBody()->GetUserData().pointer);
  auto it = bodies.find(owner->key);
  if (!collider.isTrigger && collider.fixture->GetBody()->GetType() == b2_staticBody) ++staticSolidsChanges;
  isSilent = true;
  if (it != bodies.end() && it->second.get() == owner) {
    Body& entry = *it->second;
    entry.body->DestroyFixture(collider.fixture);
    if (--entry.fixtureCount <= 0) {
      world->DestroyBody(entry.body);
      bodies.erase(it);
    }
  }
  isSilent = false;
  collider.fixture = nullptr;
  collider.world = nullptr;
}

void PhysicsWorld::RefreshBody(GameObject& object) {
  // Box2D drops a body's contacts on any change of type or make-up; like leaving and
  // re-entering the world, that is silent, and contacts still overlapping enter again
  // after the next step. Every collider under the object may change body, so all of
  // them are taken in again.
  if (auto* rb = RigidbodyOn(object)) {
    rb->appliedType = rb->effectiveType();
    rb->isApplied = true;
  }
  for (Collider* c : object.GetComponentsInChildren<Collider>(true))
    if (c->fixture) c->Rebuild();
}

void PhysicsWorld::ReleaseOrphan(Body& entry) {
  std::vector<Ref<Collider>> riders;
  for (b2Fixture* f = entry.body->GetFixtureList(); f; f = f->GetNext())
    riders.push_back(reinterpret_cast<Collider*>(f->GetUserData().pointer));
  for (auto& c : riders)
    if (c) RemoveCollider(*c);  // the last one frees the body and its map entry
  for (auto& c : riders)
    if (c && c->isActiveAndEnabled()) c->Rebuild();
}

// ---- stepping --------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0.0f)) return;
  SyncFromTransforms(seconds);
  ResolveAppeared();
  world->Step(seconds, kVelocityIterations, kPositionIterations);
  WriteBack();
  Deliver();
}

void PhysicsWorld::SyncFromTransforms(float seconds) {
  std::vector<Body*> orphans;
  for (auto& [key, entry] : bodies)
    if (!entry->object) orphans.push_back(entry.get());
  for (Body* orphan : orphans) ReleaseOrphan(*orphan);
  for (auto& [key, entry] : bodies) {
    GameObject* object = entry->object.Get();
    if (!object) continue;
    b2Body* body = entry->body;
    const b2Transform want = PlaneTransform(*object->transform());
    const b2Transform& have = body->GetTransform();
    if (b2Distance(want.p, have.p) > kSyncTolerance ||
        std::abs(want.q.GetAngle() - have.q.GetAngle()) > kSyncTolerance)
      body->SetTransform(want.p, want.q.GetAngle());
    if (body->GetType() != b2_dynamicBody) continue;
    glm::vec2 v(0.0f);
    if (auto* rb = RigidbodyOn(*object)) {
      v = glm::vec2(rb->velocity.x, rb->velocity.z) + rb->pendingDisplacement / seconds;
      rb->pendingDisplacement = glm::vec2(0.0f);
    }
    body->SetLinearVelocity(b2Vec2(v.x, v.y));
  }
}

void PhysicsWorld::ResolveAppeared() {
  if (appeared.empty()) return;
  const std::vector<Ref<Collider>> fresh = std::move(appeared);
  appeared.clear();
  for (const Ref<Collider>& c : fresh) {
    // Still solid and unmoving: a collider may have been made a trigger or moved onto a
    // character's body since it entered.
    if (!c || !c->fixture || c->fixture->IsSensor() || c->fixture->GetBody()->GetType() == b2_dynamicBody) continue;
    const b2Fixture& solid = *c->fixture;
    FixtureQuery near;
    world->QueryAABB(&near, solid.GetAABB(0));
    std::vector<b2Body*> caught;
    for (b2Fixture* f : near.found) {
      b2Body* body = f->GetBody();
      if (body->GetType() != b2_dynamicBody || !IsSolid(*f)) continue;
      if (std::find(caught.begin(), caught.end(), body) != caught.end()) continue;
      if (Overlaps(*body, body->GetTransform(), solid)) caught.push_back(body);
    }
    for (b2Body* body : caught) PushOut(*body, solid);
  }
}

// Tries the ways out around the shape (every kPushDirections-th of a turn, the faces'
// normals of a box and straight away from a circle's centre), takes in each the shortest
// distance that clears the shape, and sets the character on the nearest of those spots
// where it overlaps no unmoving solid. With none free it is left to the solver.
void PhysicsWorld::PushOut(b2Body& character, const b2Fixture& solid) {
  const b2Transform from = character.GetTransform();
  // The shape's own ways out first: on a tie (a character over a box's centre) it leaves
  // through the first face, as the solver would.
  std::vector<b2Vec2> ways;
  const b2Transform& at = solid.GetBody()->GetTransform();
  if (solid.GetType() == b2Shape::e_polygon) {
    const auto& polygon = *static_cast<const b2PolygonShape*>(solid.GetShape());
    for (int i = 0; i < polygon.m_count; ++i) ways.push_back(b2Mul(at.q, polygon.m_normals[i]));
  } else if (solid.GetType() == b2Shape::e_circle) {
    b2Vec2 away = from.p - b2Mul(at, static_cast<const b2CircleShape*>(solid.GetShape())->m_p);
    if (away.Normalize() > b2_epsilon) ways.push_back(away);
  }
  for (int k = 0; k < kPushDirections; ++k) {
    const float a = 2.0f * b2_pi * float(k) / float(kPushDirections);
    ways.emplace_back(std::cos(a), std::sin(a));
  }

  // Far enough along any way to clear the shape from anywhere inside it.
  const b2AABB a = solid.GetAABB(0), b = BoxAt(character, from);
  const float reach = (a.upperBound - a.lowerBound).Length() + (b.upperBound - b.lowerBound).Length();
  auto placed = [&](const b2Vec2& way, float t) { return b2Transform(from.p + t * way, from.q); };
  // The unmoving solids the character overlaps standing at `spot`.
  auto blockers = [&](const b2Transform& spot) {
    std::vector<const b2Fixture*> out;
    FixtureQuery near;
    world->QueryAABB(&near, BoxAt(character, spot));
    for (const b2Fixture* f : near.found)
      if (f->GetBody() != &character && f->GetBody()->GetType() != b2_dynamicBody && IsSolid(*f) &&
          Overlaps(character, spot, *f))
        out.push_back(f);
    return out;
  };
  // The unmoving solids other than the new one that the character's middle is in at `p`.
  auto coreIn = [&](const b2Vec2& p) {
    std::vector<const b2Fixture*> out;
    b2CircleShape core;
    core.m_radius = kPushCoreRadius;
    const b2Transform there(p, b2Rot(0.0f));
    b2AABB box;
    core.ComputeAABB(&box, there, 0);
    FixtureQuery near;
    world->QueryAABB(&near, box);
    for (const b2Fixture* f : near.found)
      if (f != &solid && f->GetBody() != &character && f->GetBody()->GetType() != b2_dynamicBody && IsSolid(*f) &&
          b2TestOverlap(&core, 0, f->GetShape(), 0, there, f->GetBody()->GetTransform()))
        out.push_back(f);
    return out;
  };
  // Free at the end, and on the way there its middle crosses no solid it was not already
  // deep in: a push never takes a character through a wall, not even one it leans on.
  // Across the new shape itself it may go.
  const std::vector<const b2Fixture*> already = coreIn(from.p);
  auto isOpen = [&](const b2Vec2& way, float t) {
    if (!blockers(placed(way, t)).empty()) return false;
    const int samples = int(std::ceil(t / kPushSampleStep));
    for (int i = 1; i < samples; ++i)
      for (const b2Fixture* f : coreIn(placed(way, t * float(i) / float(samples)).p))
        if (std::find(already.begin(), already.end(), f) == already.end()) return false;
    return true;
  };

  float best = -1.0f;
  b2Transform bestSpot = from;
  for (const b2Vec2& way : ways) {
    if (Overlaps(character, placed(way, reach), solid)) continue;
    // Along a line the overlap of two convex shapes is one stretch: halve into its end.
    float inside = 0.0f, outside = reach;
    for (int i = 0; i < kPushBisections; ++i) {
      const float mid = 0.5f * (inside + outside);
      (Overlaps(character, placed(way, mid), solid) ? inside : outside) = mid;
    }
    const float t = outside + kPushClearance;
    if (best >= 0.0f && t >= best - kPushTie) continue;
    if (!isOpen(way, t)) continue;
    best = t;
    bestSpot = placed(way, t);
  }
  if (best < 0.0f) return;
  character.SetTransform(bestSpot.p, bestSpot.q.GetAngle());
  auto* entry = reinterpret_cast<Body*>(character.GetUserData().pointer);
  if (GameObject* object = entry ? entry->object.Get() : nullptr) {
    Transform* t = object->transform();
    t->SetPosition(glm::vec3(bestSpot.p.x, t->position().y, bestSpot.p.y));
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& [key, entry] : bodies) {
    GameObject* object = entry->object.Get();
    if (!object || entry->body->GetType() != b2_dynamicBody) continue;
    const b2Vec2 p = entry->body->GetPosition();
    Transform* t = object->transform();
    const glm::vec3 now = t->position();
    t->SetPosition(glm::vec3(p.x, now.y, p.y));
  }
}

void PhysicsWorld::Deliver() {
  if (pending.empty()) return;
  auto contacts = std::move(pending);
  pending.clear();
  // Still in the world as the same entry: a collider that left (or left and came back)
  // since the contact was seen hears nothing of it.
  auto live = [](const Ref<Collider>& c, uint32_t generation) {
    return c && c->fixture && c->generation == generation;
  };
  auto tell = [&](Collider& self, Collider& other, bool isEnter) {
    std::vector<Ref<Component>> targets;
    const auto& list = self.gameObject()->components();
    for (size_t i = 1; i < list.size(); ++i) targets.push_back(list[i].get());
    for (auto& target : targets) {
      if (!target || !target->isActiveAndEnabled()) continue;
      if (isEnter)
        target->OnTriggerEnter(other);
      else
        target->OnTriggerExit(other);
    }
  };
  for (const Contact& c : contacts) {
    if (!live(c.a, c.generationA) || !live(c.b, c.generationB)) continue;
    tell(*c.a, *c.b, c.isEnter);
    if (!live(c.a, c.generationA) || !live(c.b, c.generationB)) continue;
    tell(*c.b, *c.a, c.isEnter);
  }
}

}  // namespace sf
