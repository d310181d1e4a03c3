#pragma once
// VirtualJoystick: the on-screen stick. It appears where a pointer goes down (outside
// the UI), follows that one pointer, and reads as two axes in -1..1: x to the right, y
// up the screen. Small movements inside the dead zone read as zero; beyond it the axes
// grow from zero to one at the rim, and the knob stays on the rim however far the
// pointer goes.

#include <glm/glm.hpp>

namespace sf {

class VirtualJoystick {
public:
  float radius = 80.0f;   // pixels from the centre to the rim, > 0
  float deadZone = 0.1f;  // fraction of the radius that reads as zero, 0..1

  // ---- pointer (pixels, origin top-left) ----------------------------------------------
  // Shows the stick centred here unless another pointer holds it.
  void PointerDown(int pointerId, glm::vec2 screen);
  void PointerMove(int pointerId, glm::vec2 screen);
  // Hides the stick and zeroes the axes when its pointer lifts.
  void PointerUp(int pointerId);
  void Release();  // lets go whatever the pointer (focus lost)

  // ---- state ---------------------------------------------------------------------------
  bool isVisible() const { return pointer >= 0; }
  glm::vec2 center() const { return origin; }
  glm::vec2 knob() const;   // where the knob is drawn, pixels
  glm::vec2 axes() const;   // -1..1 each, length <= 1

private:
  int pointer = -1;
  glm::vec2 origin{0.0f};
  glm::vec2 at{0.0f};
};

}  // namespace sf
