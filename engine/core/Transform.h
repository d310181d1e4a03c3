#pragma once
// Transform: position, rotation and scale of an object relative to its parent, and the
// parent/children tree. World space is y-up; the floor is the x,z plane.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace sf {

// The rotation of euler angles (radians, applied as glm::quat(euler) does), exactly
// glm's value, cheaper when some angles are zero.
glm::quat QuatFromEulerRadians(const glm::vec3& radians);

class Transform final : public Component {
public:
  SF_COMPONENT(Transform)

  // ---- local space ---------------------------------------------------------------------
  const glm::vec3& localPosition() const { return localPos; }
  const glm::quat& localRotation() const { return localRot; }
  const glm::vec3& localScale() const { return localScl; }
  glm::vec3 localEulerAngles() const;  // degrees
  void SetLocalPosition(const glm::vec3& p) { localPos = p; Touch(); }
  void SetLocalRotation(const glm::quat& q) { localRot = glm::normalize(q); Touch(); }
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetLocalScale(const glm::vec3& s) { localScl = s; Touch(); }

  // ---- world space ---------------------------------------------------------------------
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;  // degrees
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetEulerAngles(const glm::vec3& degrees);
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
  glm::vec3 forward() const;  // +z of the object in world space
  glm::vec3 right() const;    // +x
  glm::vec3 up() const;       // +y
  // Turns the object so that its forward axis points at the target (world up kept).
  void LookAt(const glm::vec3& worldTarget);

  // ---- hierarchy -----------------------------------------------------------------------
  Transform* parent() const { return parentPtr; }
  GameObject* parentObject() const;
  Transform* root();
  size_t childCount() const { return children.size(); }
  Transform* GetChild(size_t index) const { return children.at(index); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Re-parents; with keepWorld the object stays where it is in the world.
  void SetParent(Transform* newParent, bool keepWorld = true);
  void SetParent(GameObject* newParent, bool keepWorld = true);
  // Finds a descendant by a path of names separated by '/', or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // ---- change tracking -----------------------------------------------------------------
  // A stamp from one counter of the whole program, taken whenever this transform's local
  // values or its parent change (and when it is made). worldStamp() is the latest stamp
  // of the object and its ancestors: while it stays the same, so does the world matrix.
  uint64_t localStamp() const { return changeStamp; }
  uint64_t worldStamp() const;

private:
  friend class GameObject;
  friend class Engine;

  glm::vec3 localPos{0.0f};
  glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScl{1.0f};
  Transform* parentPtr = nullptr;
  std::vector<Transform*> children;
  uint64_t changeStamp = NextStamp();

  static uint64_t NextStamp() {
    static uint64_t counter = 0;
    return ++counter;
  }
  void Touch() { changeStamp = NextStamp(); }
};

}  // namespace sf
