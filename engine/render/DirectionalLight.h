#pragma once
// DirectionalLight: the scene's sun. It shines along its object's forward axis; the
// first active one lights the scene. Shadows follow QualitySettings.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sf {

class DirectionalLight : public Component {
public:
  SF_COMPONENT(DirectionalLight)

  glm::vec3 color{1.0f, 0.97f, 0.9f};     // linear RGB, 0..1
  float intensity = 0.7f;                 // [Limit: 0..10] with the ambient, a face turned to the sun shows its own colour
  glm::vec3 ambient{0.35f, 0.37f, 0.42f}; // light from everywhere, linear RGB
  bool isShadows = true;                  // this light casts shadows (if quality allows)
  float shadowStrength = 0.6f;            // [Limit: 0..1] 0 = no darkening .. 1 = black shadows

  // World-space direction the light travels in.
  glm::vec3 direction() const;
};

}  // namespace sf
