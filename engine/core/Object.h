#pragma once
// Base of everything that lives in the scene graph: game objects and their components.
// An object owns a small liveness handle that Ref<T> shares, so a reference can tell
// that its object was destroyed without keeping it alive.

#include <cstdint>
#include <memory>
#include <string>

namespace sf {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
  Object* object = nullptr;
};

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the whole process, never reused.
  uint64_t GetInstanceID() const { return instanceId; }
  const std::shared_ptr<ObjectHandle>& handle() const { return liveHandle; }

  // True from creation until the object is actually freed (end of frame after Destroy).
  bool isAlive() const { return liveHandle->object != nullptr; }
  // Grows each time an object of the process stops being alive: while it stays the same,
  // every Ref that named a live object still does (caches of Ref targets compare it).
  static uint64_t freedCount() { return freedObjects; }

protected:
  // Called by the engine right before the object is freed.
  void InvalidateHandle() {
    liveHandle->object = nullptr;
    ++freedObjects;
  }

private:
  std::shared_ptr<ObjectHandle> liveHandle;
  uint64_t instanceId;
  static inline uint64_t freedObjects = 0;
  friend class Engine;
};

}  // namespace sf
