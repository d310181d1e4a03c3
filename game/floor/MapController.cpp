/*
 * Hands out random scene points for shoppers and the thief, both through AnyOf.
 */
#include "game/floor/MapController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(MapController, FIELD(transPosIdle), FIELD(transPosStart), FIELD(transPosShoping),
                   FIELD(transPosThief));

namespace {
Transform* AnyOf(const std::vector<Ref<Transform>>& points) {
  if (points.empty()) return nullptr;
  // Range has to exclude its upper end: three points give index 0, 1 or 2. The chosen Ref may
  // itself be empty, which also yields nullptr.
  return points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))].Get();
}
}  // namespace

Transform* MapController::GetPosShopping() const { return AnyOf(transPosShoping); }
Transform* MapController::GetPosThief() const { return AnyOf(transPosThief); }

}  // namespace sf
