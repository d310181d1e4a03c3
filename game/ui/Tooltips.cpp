#include "game/ui/Tooltips.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sf {

REGISTER_COMPONENT(Tooltips, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(rectTransform),
                   FIELD(bgText), FIELD(textContent), FIELD(isShowDone), FIELD(btCatcher));

void Tooltips::Awake() {
  if (btCatcher) btCatcher->AddListener([this] {
    if (isShowDone && gameObject()->activeInHierarchy()) Close();
  });
}

glm::vec2 Tooltips::Clamp(glm::vec2 at, glm::vec2 half, glm::vec2 layer) {
  auto axis = [](float x, float w, float W) {
    if (x < 0 && w + std::abs(x) > W) return -(W - w - kEdgeInset);
    if (x > 0 && w + x > W) return W - w - kEdgeInset;
    return x;
  };
  return {axis(at.x, half.x, layer.x), axis(at.y, half.y, layer.y)};
}

void Tooltips::Show(std::string_view content, glm::vec2 position, std::string_view alignment) {
  if (textContent) {
    textContent->text = std::string(content);
    if (auto anchor = EnumParse<TextAnchor>(alignment)) textContent->alignment = *anchor;
  }
  isShowDone = false;
  gameObject()->SetActive(true);
  ieShow.Start(this, ShowSteps(position));
}

Routine Tooltips::ShowSteps(glm::vec2 position) {
  co_await EndOfFrame();
  if (textContent) {
    textContent->gameObject()->SetActive(false);
    textContent->gameObject()->SetActive(true);
  }
  RectTransform* bubble = bgText ? bgText->GetComponent<RectTransform>() : nullptr;
  RectTransform* layer = rectTransform.Get();
  if (bubble && layer) {
    // The point as an offset from the layer's centre, in canvas units, y up.
    float scale = layer->screenScale() > 0 ? layer->screenScale() : 1.0f;
    glm::vec2 c = layer->screenRect().center();
    bubble->anchorMin = bubble->anchorMax = {0.5f, 0.5f};
    bubble->anchoredPosition = glm::vec2{position.x - c.x, c.y - position.y} / scale;
  }
  co_await EndOfFrame();
  if (bubble && layer) {
    glm::vec2 half = bubble->sizeDelta * 0.5f;
    float scale = layer->screenScale() > 0 ? layer->screenScale() : 1.0f;
    glm::vec2 halfLayer = layer->screenRect().size() * 0.5f / scale;
    bubble->anchoredPosition = Clamp(bubble->anchoredPosition, half, halfLayer);
  }
  isShowDone = true;
}

}  // namespace sf
