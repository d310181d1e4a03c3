#include "game/core/DebugCustom.h"

#include "engine/core/Log.h"

namespace sf {

namespace {
int failedAsserts = 0;
}

int DebugCustom::failedAssertCount() { return failedAsserts; }

void DebugCustom::Fail(std::string_view message) {
  ++failedAsserts;
  if (message.empty()) Log::Error("Assertion failed");
  else Log::Error("Assertion failed: {}", message);
}

}  // namespace sf
