#pragma once
// JoystickView: draws the on-screen joystick of the engine's Input where it is held (a
// disc, a rim and the knob), nothing while it is hidden. It sits on a full-screen
// element of a canvas above the others and never takes the pointer. The windowed
// runtime puts one on a persistent canvas of its own.

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace sf {

// Where the joystick is drawn, in screen pixels.
struct JoystickPose {
  glm::vec2 center{0.0f};
  glm::vec2 knob{0.0f};
  float radius = 0.0f;
};

class JoystickView : public Graphic {
public:
  SF_COMPONENT(JoystickView)

  glm::vec4 baseColor{0.0f, 0.0f, 0.0f, 60.0f / 255.0f};     // RGBA 0..1, the disc
  glm::vec4 rimColor{1.0f, 1.0f, 1.0f, 120.0f / 255.0f};     // RGBA 0..1
  glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 170.0f / 255.0f};    // RGBA 0..1

  JoystickView() { raycastTarget = false; }

  // The joystick as it is held now; false while it is hidden (or there is no input).
  bool Pose(JoystickPose& out) const;
};

}  // namespace sf
