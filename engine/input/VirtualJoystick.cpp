/*
 * Tracks one pointer from its press point and derives the knob and axes from the offset. Pointer
 * -1 means the stick is free, so ids must not be negative.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>

namespace sf {

void VirtualJoystick::PointerDown(int pointerId, glm::vec2 screen) {
  if (pointer >= 0) return;
  pointer = pointerId;
  origin = at = screen;
}

void VirtualJoystick::PointerMove(int pointerId, glm::vec2 screen) {
  if (pointerId == pointer) at = screen;
}

void VirtualJoystick::PointerUp(int pointerId) {
  if (pointerId == pointer) Release();
}

void VirtualJoystick::Release() {
  pointer = -1;
  at = origin;
}

glm::vec2 VirtualJoystick::knob() const {
  glm::vec2 d = at - origin;
  float len = glm::length(d);
  if (len > radius && len > 0.0f) d *= radius / len;
  return origin + d;
}

glm::vec2 VirtualJoystick::axes() const {
  if (pointer < 0 || radius <= 0.0f) return glm::vec2{0.0f};
  glm::vec2 d = (at - origin) / radius;
  d.y = -d.y;  // screen rows grow downwards; the stick's y is up
  float len = glm::length(d);
  float dz = std::clamp(deadZone, 0.0f, 0.99f);
  // This also catches a zero offset, which would divide by zero below. At radius 80 and dead zone
  // 0.1, a 44 pixel drag is 0.55 and reads as 0.45 / 0.9 = 0.5.
  if (len <= dz) return glm::vec2{0.0f};
  float strength = std::min((len - dz) / (1.0f - dz), 1.0f);
  return d / len * strength;
}

}  // namespace sf
