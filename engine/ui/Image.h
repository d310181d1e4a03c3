#pragma once
// Image: a coloured rectangle, a sprite or an icon, optionally filled only part of
// the way (progress bars, timers).

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace sf {

SF_ENUM(ImageType, int, Simple, Filled);
SF_ENUM(FillMethod, int, Horizontal, Vertical, Radial360);

class Image : public Graphic {
public:
  SF_COMPONENT(Image)

  std::shared_ptr<const Sprite> sprite;  // empty: plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;  // [Limit: 0..3]
  float fillAmount = 1.0f;     // [Limit: 0..1]
  bool fillClockwise = true;   // radial fills only
  bool preserveAspect = false; // fits the sprite's shape inside the rectangle
  // Turns a whole (unfilled) picture about its rectangle's centre, clockwise on screen:
  // an arrow drawn pointing up points right at 90. Layout and presses keep the unturned
  // rectangle.
  float rotation = 0.0f;       // [Limit: -3600..3600] [Units: degrees]
};

}  // namespace sf
