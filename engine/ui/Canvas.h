#pragma once
// Canvas: the root of a UI tree, drawn over the world. Canvases draw in the order of
// their sorting layer, then their sorting order, then creation; later ones are on top
// and get the pointer first.
//
// With a reference resolution the canvas scales with the screen: its units are pixels
// of that resolution, matched to the screen's width (0), height (1) or in between.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Camera;

SF_ENUM(RenderMode, int, ScreenSpaceOverlay, ScreenSpaceCamera);

class Canvas : public Component {
public:
  SF_COMPONENT(Canvas)

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;             // the camera world-space panels project through
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;                // [Limit: -32768..32767] higher draws later (on top)
  glm::vec2 referenceResolution{0.0f}; // canvas units across the screen; 0: one unit = one point
  float matchWidthOrHeight = 0.5f;     // [Limit: 0..1] 0 = match width .. 1 = match height
  // Its shown elements stay readable over the world: labels over the world (under a
  // WorldAnchor, on other canvases) that would fall under one are moved clear of it.
  bool keepsWorldLabelsOut = false;

  // Sorting layers from the bottom up; an unknown name sorts as "Default".
  static inline std::vector<std::string> sortingLayers = {"Default", "UI", "Popup", "Overlay"};
  int sortingLayerIndex() const;
  // Pixels per canvas unit on a screen of the given size (pixels, dpiScale).
  float ScaleFactor(glm::vec2 screenPixels, float dpiScale) const;
};

}  // namespace sf
