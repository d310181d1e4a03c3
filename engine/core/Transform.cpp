#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

namespace {
// Applied right to left: scale, rotate, then move. With scale 2, no rotation and position 5 on x,
// the local point 1 lands at 7.
glm::mat4 Trs(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
  return glm::translate(glm::mat4(1.0f), p) * glm::toMat4(r) * glm::scale(glm::mat4(1.0f), s);
}
}  // namespace

// ---- local space -----------------------------------------------------------------------

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRot)); }

// glm::quat(eulerRadians), with the sine and cosine of a zero angle known rather than
// computed: animation tracks turn about one axis, so two of the three pairs are free.
// The result is the same to the bit (cos 0 is 1, sin of a signed zero is that zero).
glm::quat QuatFromEulerRadians(const glm::vec3& radians) {
  const glm::vec3 half = radians * 0.5f;
  glm::vec3 c{1.0f}, s = half;
  for (int i = 0; i < 3; ++i)
    if (half[i] != 0.0f) {
      c[i] = std::cos(half[i]);
      s[i] = std::sin(half[i]);
    }
  glm::quat q;
  q.w = c.x * c.y * c.z + s.x * s.y * s.z;
  q.x = s.x * c.y * c.z - c.x * s.y * s.z;
  q.y = c.x * s.y * c.z + s.x * c.y * s.z;
  q.z = c.x * c.y * s.z - s.x * s.y * c.z;
  return q;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRot = QuatFromEulerRadians(glm::radians(degrees));
  Touch();
}

// ---- world space -----------------------------------------------------------------------

glm::vec3 Transform::position() const { return parentPtr ? parentPtr->TransformPoint(localPos) : localPos; }

glm::quat Transform::rotation() const { return parentPtr ? parentPtr->rotation() * localRot : localRot; }

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

// Multiplies the scales axis by axis and ignores rotations, so skew from a rotated child under an
// unevenly scaled parent does not show.
glm::vec3 Transform::lossyScale() const { return parentPtr ? parentPtr->lossyScale() * localScl : localScl; }

void Transform::SetPosition(const glm::vec3& world) {
  localPos = parentPtr ? parentPtr->InverseTransformPoint(world) : world;
  Touch();
}

void Transform::SetRotation(const glm::quat& world) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding errors from building up.
  localRot = glm::normalize(parentPtr ? glm::inverse(parentPtr->rotation()) * world : world);
  Touch();
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = Trs(localPos, localRot, localScl);
  return parentPtr ? parentPtr->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldTarget) {
  glm::vec3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction to normalize, so the rotation stays
  // as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // Within about 0.8 degrees of vertical, world up is nearly parallel to the direction and cannot
  // fix the roll, so z stands in for it.
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  // The left-handed variant maps +z to the direction, matching forward().
  SetRotation(glm::quatLookAtLH(dir, up));
}

// Stamps come from one rising counter, so a change anywhere up the chain exceeds all earlier ones:
// own stamp 5 under a parent at 9 gives 9. Moving to a parent with older stamps still raises the
// result, as SetParent touches this transform.
uint64_t Transform::worldStamp() const {
  uint64_t stamp = changeStamp;
  for (const Transform* t = parentPtr; t; t = t->parentPtr) stamp = std::max(stamp, t->changeStamp);
  return stamp;
}

// ---- hierarchy -------------------------------------------------------------------------

GameObject* Transform::parentObject() const { return parentPtr ? parentPtr->gameObject() : nullptr; }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parentPtr) t = t->parentPtr;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parentPtr) return 0;
  auto& s = parentPtr->children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parentPtr) return;
  auto& s = parentPtr->children;
  // Taken out before clamping, so the index is the final place: moving A to 2 in A, B, C gives B,
  // C, A, and so does 9.
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  if (Engine::HasCurrent()) Engine::Current().MarkTreeChanged();
}

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parentPtr)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(GameObject* newParent, bool keepWorld) {
  SetParent(newParent ? newParent->transform() : nullptr, keepWorld);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parentPtr) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Warning("'{}' cannot become a child of its own descendant '{}'", name(), newParent->name());
    return;
  }
  // Read before the parent changes, since these are computed through the current parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const SceneId oldScene = gameObject()->scene();

  if (parentPtr) {
    // A child is listed once; looking from the back makes taking off the latest
    // children, last first, cost nothing however many siblings there are.
    auto& s = parentPtr->children;
    auto it = std::find(s.rbegin(), s.rend(), this);
    // The base of a reverse iterator is one element further on, so stepping once first makes it
    // point at this child.
    if (it != s.rend()) s.erase(std::next(it).base());
  }
  parentPtr = newParent;
  Touch();
  if (newParent) newParent->children.push_back(this);
  else gameObject()->sceneId = oldScene;  // a new root stays in the scene it was in

  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent scale of 4 becomes local 0.5. On an axis where the parent's
    // scale is 0 the world value is kept, avoiding a division by zero.
    for (int i = 0; i < 3; ++i) localScl[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    // The scale was written directly, without a setter that would take a stamp.
    Touch();
  }
  if (Engine::HasCurrent()) Engine::Current().RefreshActive(gameObject());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/a//b" finds the same as "a/b", and an empty path returns this
    // transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* kid : t->children)
      if (kid->name() == part) {
        // The first child of that name is taken and the search never goes back: if it lacks the
        // next part, a later sibling of the same name is not tried.
        next = kid;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

}  // namespace sf
