#pragma once
// WorldAnchor: keeps a UI element over a point of the 3D world (labels over
// props, speech bubbles over characters). The element's pivot sits where the point appears
// on screen; its anchors are ignored. Hidden while the point is behind the camera.
//
// A label that stands for something with a size on the floor (a price over a build spot)
// can be held on screen: while any of the square of holdRadius around the point shows,
// the element is slid back inside the screen's edges instead of being cut by them.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Camera;
class Transform;
struct ScreenRect;

class WorldAnchor : public Component {
public:
  SF_COMPONENT(WorldAnchor)

  Ref<Transform> target;           // the followed object; empty: worldPoint alone
  glm::vec3 worldOffset{0.0f};     // world units added to the target's position
  glm::vec3 worldPoint{0.0f};      // used when there is no target
  Ref<Camera> camera;              // empty: the canvas camera, else the main camera
  float holdRadius = 0.0f;         // [Limit: 0..1000] [Units: wu] half the size of what the label stands for; 0: never held on screen

  glm::vec3 point() const;         // the followed world point

  // The element's rectangle moved as little as it takes to lie inside the screen, when
  // the square of reach pixels around the point's screen position overlaps the screen;
  // the rectangle as it is otherwise (or when reach is 0). An element larger than the
  // screen keeps its top-left corner in.
  static ScreenRect HeldOnScreen(const ScreenRect& element, glm::vec2 point, float reach,
                                 const ScreenRect& screen);
};

}  // namespace sf
