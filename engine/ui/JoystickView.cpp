/*
 * Copies the pose of the current engine's joystick for the UI system to draw, and registers the
 * view's colours.
 */
#include "engine/ui/JoystickView.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace sf {

REGISTER_COMPONENT(JoystickView, FIELD(baseColor), FIELD(rimColor), FIELD(knobColor));

bool JoystickView::Pose(JoystickPose& out) const {
  const Input* input = Engine::HasCurrent() ? Engine::Current().FindSystem<Input>() : nullptr;
  // out stays untouched here, so it holds a pose only after true.
  if (!input || !input->joystick.isVisible()) return false;
  out.center = input->joystick.center();
  out.knob = input->joystick.knob();
  out.radius = input->joystick.radius;
  return true;
}

}  // namespace sf
