#pragma once
// LocationTrash: swallows any goods handed to it; each dumped item flies in and goes
// back to its pool. It never reports map progress and answers no needs.

#include <glm/glm.hpp>

#include "game/floor/LocationBase.h"

namespace sf {

class LocationTrash : public LocationBase {
public:
  SF_COMPONENT(LocationTrash)

  glm::vec3 position{0.0f};  // landing point of dumped goods, in the trash's own space
  static constexpr float kDumpSeconds = 0.15f;

  void OnEnable() override {}  // the trash never counts toward map progress
  void PushItem(ItemBase* item) override;
};

}  // namespace sf
