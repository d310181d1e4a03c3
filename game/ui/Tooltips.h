#pragma once
// Tooltips: the resident tooltip bubble. Shown at a point of the screen (where the
// pointer was, on the thing it explains), it fits its height to the text, sits just
// above the point (below it when there is no room above) so the finger does not hide
// it, and keeps 10 units inside the layer's edges. The next pointer release anywhere
// after it has settled closes it; the release still reaches whatever lies under it.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Image;
class RectTransform;

class Tooltips : public BaseUI {
public:
  SF_COMPONENT(Tooltips)

  Ref<RectTransform> rectTransform;  // the tooltip layer
  Ref<Image> bgText;                 // the bubble
  Ref<Text> textContent;
  bool isShowDone = false;
  float maxWidth = 440.0f;  // bubble width at most, canvas units [Limit: 60..4000]
  float padding = 14.0f;    // around the text, canvas units [Limit: 0..200]
  float gap = 18.0f;        // between the point and the bubble, canvas units [Limit: 0..400]

  static constexpr float kEdgeInset = 10.0f;  // canvas units kept from the layer's edges

  void Update() override;
  // position: screen pixels (origin top-left); alignment: a TextAnchor member name.
  void Show(std::string_view content, glm::vec2 position, std::string_view alignment);
  // The bubble's anchored position kept inside the layer (all in canvas units).
  static glm::vec2 Clamp(glm::vec2 at, glm::vec2 halfBubble, glm::vec2 halfLayer);
  // The bubble's centre for a point (all in canvas units from the layer's centre, y up):
  // above the point, or below it when the top edge is too close.
  static glm::vec2 Beside(glm::vec2 point, glm::vec2 halfBubble, glm::vec2 halfLayer, float gap);

private:
  Routine ShowSteps(glm::vec2 position);
  // Fits the bubble to the text and puts it by the point (screen pixels).
  void Place(glm::vec2 position);
  RoutineHandle ieShow;
  unsigned long long releasesSeen = 0;  // pointer releases before the bubble settled
};

}  // namespace sf
