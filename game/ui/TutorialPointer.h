#pragma once
// TutorialPointer: the tutorial's pointer of one step, a screen-space arrow that a
// player cannot miss. While its target shows on screen, an arrow bobs over it; while
// the target is off screen, an arrow at the screen's edge turns towards it. The target
// is the first of its targets that is active (a step may lead past the money pickups
// to the spot they pay for); with none active both arrows hide.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Image;
class Transform;
class WorldAnchor;

class TutorialPointer : public Component {
public:
  SF_COMPONENT(TutorialPointer)

  std::vector<Ref<Transform>> targets;  // in the order they are pointed at
  Ref<WorldAnchor> arrowOver;           // the arrow over the target
  Ref<WorldAnchor> arrowEdge;           // the arrow at the screen's edge (its anchor keeps to the edge)
  Ref<Image> imgEdge;                   // the edge arrow's picture, drawn pointing up, turned here
  float height = 0.6f;       // [Limit: 0..100] [Units: wu] of the arrow's tip over the target
  float bobHeight = 0.35f;   // [Limit: 0..10] [Units: wu] of the arrow's up-and-down
  float bobSeconds = 0.8f;   // [Limit: 0.05..10] [Units: s] of one bob
  float screenMargin = 40;   // [Limit: 0..1000] [Units: px] a target nearer the edge counts as off screen
  float arrowRoom = 80;      // [Limit: 0..1000] [Units: px] kept free above a target for the arrow over it

  void LateUpdate() override;

  // The target now pointed at, or nullptr.
  Transform* CurrentTarget() const;
  // The edge arrow's turn, in degrees clockwise from up, for a target at the screen
  // point seen from the screen's centre.
  static float EdgeRotation(float fromCenterX, float fromCenterY);

private:
  float bobClock = 0;  // seconds of game time since the pointer showed
};

}  // namespace sf
