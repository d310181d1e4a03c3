#pragma once
// Tooltips: the resident tooltip bubble. Shown at a point of the screen, it lays its
// text out over two frames and keeps the bubble 10 units inside the layer's edges; the
// next click anywhere (its full-screen catcher) closes it.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class Image;
class RectTransform;

class Tooltips : public BaseUI {
public:
  SF_COMPONENT(Tooltips)

  Ref<RectTransform> rectTransform;  // the tooltip layer
  Ref<Image> bgText;                 // the bubble
  Ref<Text> textContent;
  bool isShowDone = false;
  Ref<Button> btCatcher;             // full-screen, closes the tooltip when clicked

  static constexpr float kEdgeInset = 10.0f;  // canvas units kept from the layer's edges

  void Awake() override;
  // position: screen pixels (origin top-left); alignment: a TextAnchor member name.
  void Show(std::string_view content, glm::vec2 position, std::string_view alignment);
  // The bubble's anchored position kept inside the layer (all in canvas units).
  static glm::vec2 Clamp(glm::vec2 at, glm::vec2 halfBubble, glm::vec2 halfLayer);

private:
  Routine ShowSteps(glm::vec2 position);
  RoutineHandle ieShow;
};

}  // namespace sf
