#pragma once
// WorldAnchor: keeps a UI element over a point of the 3D world (labels over
// props, speech bubbles over characters). The element's pivot sits where the point appears
// on screen; its anchors are ignored. Hidden while the point is behind the camera.
//
// A label that stands for something with a size on the floor (a price over a build spot)
// can be held on screen: while any of the square of holdRadius around the point shows,
// the element is slid back inside the screen's edges instead of being cut by them.
//
// A pointer to something the player should find (an arrow) can keep to the screen's
// edge instead: with edgeInset set, a point off screen places the element on the rim
// edgeInset pixels inside the screen, where the line from the screen's centre to the
// point crosses it.
//
// A label never hides under what a canvas that keeps world labels out shows (the home
// screen's counters and buttons, the banner): one that would is moved the shortest way
// clear of it, staying as far inside the screen as it was.

#include <vector>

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
  float edgeInset = 0.0f;          // [Limit: 0..1000] [Units: px] 0: an off-screen point takes the element off screen too

  glm::vec3 point() const;         // the followed world point

  // The element's rectangle moved as little as it takes to lie inside the screen, when
  // the square of reach pixels around the point's screen position overlaps the screen;
  // the rectangle as it is otherwise (or when reach is 0). An element larger than the
  // screen keeps its top-left corner in.
  static ScreenRect HeldOnScreen(const ScreenRect& element, glm::vec2 point, float reach,
                                 const ScreenRect& screen);
  // The point itself while it lies inside the screen shrunk by inset on every side; else
  // where the line from the screen's centre to it crosses that inner rim.
  static glm::vec2 AtScreenEdge(glm::vec2 point, float inset, glm::vec2 screenSize);
  // The element's rectangle moved the shortest way (the fewest pixels across and down
  // together) to lie at least margin pixels clear of every cover, never further outside
  // the screen than it was. An element that no move frees keeps its place.
  static ScreenRect ClearOf(const ScreenRect& element, const std::vector<ScreenRect>& covers,
                            const ScreenRect& screen, float margin);
};

}  // namespace sf
