#include "engine/core/Object.h"

#include <atomic>

namespace sf {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : liveHandle(std::make_shared<ObjectHandle>()), instanceId(nextInstanceId++) { liveHandle->object = this; }

Object::~Object() {
  liveHandle->object = nullptr;
  ++freedObjects;
}

}  // namespace sf
