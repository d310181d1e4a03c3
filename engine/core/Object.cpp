#include "engine/core/Object.h"

#include <atomic>

namespace sf {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : handle(std::make_shared<ObjectHandle>()), instanceId(nextInstanceId++) { handle->object = this; }

Object::~Object() { handle->object = nullptr; }

}  // namespace sf
