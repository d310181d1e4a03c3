#pragma once
// Text: a label drawn with the UI font (DejaVu Sans when installed, else a built-in
// font), at any size, aligned inside its rectangle and wrapped at its width.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace sf {

SF_ENUM(TextAnchor, int,
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
);

class Text : public Graphic {
public:
  SF_COMPONENT(Text)

  std::string text;                       // UTF-8; '\n' breaks lines
  float fontSize = 14.0f;                 // [Limit: 1..1000] canvas units
  bool isBold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool isWrap = true;                     // breaks lines at the rectangle's width
  float lineSpacing = 1.0f;               // [Limit: 0.1..10] line height in font sizes
  glm::vec4 outlineColor{0.0f};           // a thin rim around the glyphs, so the text reads over any ground; alpha 0: none

  Text() { raycastTarget = false; }
};

}  // namespace sf
