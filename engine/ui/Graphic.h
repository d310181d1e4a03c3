#pragma once
// Graphic: something visible in a canvas (an Image or a Text). Graphics are what the
// pointer hits.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sf {

class Graphic : public Component {
public:
  SF_COMPONENT(Graphic)

  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA 0..1
  bool raycastTarget = true;                // the pointer can hit it
};

}  // namespace sf
