#include "engine/ui/Canvas.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace sf {

REGISTER_COMPONENT(Canvas, FIELD(renderMode), FIELD(worldCamera), FIELD(sortingLayerName),
                   FIELD(sortingOrder, Between(-32768, 32767)), FIELD(referenceResolution),
                   FIELD(matchWidthOrHeight, Between(0, 1)), FIELD(keepsWorldLabelsOut));

int Canvas::sortingLayerIndex() const {
  auto it = std::find(sortingLayers.begin(), sortingLayers.end(), sortingLayerName);
  if (it == sortingLayers.end()) it = std::find(sortingLayers.begin(), sortingLayers.end(), "Default");
  return it == sortingLayers.end() ? 0 : static_cast<int>(it - sortingLayers.begin());
}

float Canvas::ScaleFactor(glm::vec2 screen, float dpiScale) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f)
    return dpiScale > 0.0f ? dpiScale : 1.0f;
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  // Blending the logarithms lets opposite ratios cancel: a screen twice as wide and half as high
  // as the reference gives w = 1 and h = -1, so m = 0.5 yields a scale of 1, where a plain average
  // would yield 1.25.
  return std::exp2(w + (h - w) * m);
}

}  // namespace sf
