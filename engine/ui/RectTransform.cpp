/*
 * Turns anchors, offsets and local scale into a pixel rectangle, stored with the pixels per unit
 * that children are laid out with. A parent has to be laid out before its children, since its
 * rectangle and scale are their input.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(RectTransform, FIELD(anchorMin), FIELD(anchorMax), FIELD(pivot), FIELD(anchoredPosition),
                   FIELD(sizeDelta));

void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
  sizeDelta = max - min;
  anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  SetOffsets({inset, inset}, {-inset, -inset});
}

void RectTransform::Layout(const ScreenRect& parent, float scale, const glm::vec2* pivotAt) {
  glm::vec2 parentSize = parent.size();
  glm::vec2 scl{transform()->localScale().x, transform()->localScale().y};
  // Anchors 0 and 1 in a parent 400 px wide, with sizeDelta -20 at scale 2, give 400 - 40 = 360
  // px.
  glm::vec2 size = ((anchorMax - anchorMin) * parentSize + sizeDelta * scale) * scl;
  glm::vec2 at;
  if (pivotAt) {
    at = *pivotAt;
  } else {
    // The anchor point for the pivot, with y flipped from "up" to screen rows.
    glm::vec2 a = glm::mix(anchorMin, anchorMax, pivot);
    glm::vec2 anchorPoint{parent.min.x + a.x * parentSize.x, parent.max.y - a.y * parentSize.y};
    at = anchorPoint + glm::vec2{anchoredPosition.x, -anchoredPosition.y} * scale;
  }
  // pivot.y counts up from the bottom while rows count down, so the top edge lies 1 - pivot.y of
  // the height above the pivot.
  laidOut.min = {at.x - pivot.x * size.x, at.y - (1.0f - pivot.y) * size.y};
  laidOut.max = laidOut.min + size;
  laidOutScale = scale * (scl.x + scl.y) * 0.5f;
}

void RectTransform::LayoutAsRoot(const ScreenRect& screen, float scale) {
  glm::vec2 scl{transform()->localScale().x, transform()->localScale().y};
  glm::vec2 size = screen.size() * scl;
  laidOut.min = screen.center() - size * 0.5f;
  laidOut.max = laidOut.min + size;
  laidOutScale = scale * (scl.x + scl.y) * 0.5f;
}

}  // namespace sf
