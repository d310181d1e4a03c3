/*
 * Places a tooltip bubble beside a screen point over two frames, then waits for a pointer release
 * to close it. Show sets the text and starts ShowSteps, which has Place measure and position the
 * bubble, clamps it once more a frame later and only then sets isShowDone. Until that flag is set,
 * Update ignores releases. Sizes and positions are worked out in canvas units, so screen pixels
 * are divided by the layer's scale.
 */
#include "game/ui/Tooltips.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace sf {

REGISTER_COMPONENT(Tooltips, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(rectTransform),
                   FIELD(bgText), FIELD(textContent), FIELD(isShowDone), FIELD(maxWidth, Between(60, 4000)),
                   FIELD(padding, Between(0, 200)), FIELD(gap, Between(0, 400)));

namespace {
unsigned long long ReleasesSoFar() {
  Input* input = Engine::HasCurrent() ? Engine::Current().FindSystem<Input>() : nullptr;
  return input ? input->pointerReleases() : 0;
}
}  // namespace

void Tooltips::Update() {
  // Compares counts, so the release that belongs to the press which opened the tooltip does not
  // close it if it came before the bubble settled.
  if (isShowDone && gameObject()->activeInHierarchy() && ReleasesSoFar() > releasesSeen) Close();
}

// Works per axis on centre and half sizes, and moves the bubble only when its edge crosses the
// layer's. With x 300, half width 100 and half layer 360, the edge at 400 is outside, so x becomes
// 360 - 100 - 10 = 250; x -300 gives -250.
glm::vec2 Tooltips::Clamp(glm::vec2 at, glm::vec2 half, glm::vec2 layer) {
  auto axis = [](float x, float w, float W) {
    if (x < 0 && w + std::abs(x) > W) return -(W - w - kEdgeInset);
    if (x > 0 && w + x > W) return W - w - kEdgeInset;
    return x;
  };
  return {axis(at.x, half.x, layer.x), axis(at.y, half.y, layer.y)};
}

// With gap 18, half height 30 and half layer 360, a point at y 100 puts the centre at 148, whose
// top 178 fits under 350. A point at y 300 would reach 378, so the centre goes below, to 252.
glm::vec2 Tooltips::Beside(glm::vec2 point, glm::vec2 half, glm::vec2 layer, float gap) {
  float above = point.y + gap + half.y;
  if (above + half.y <= layer.y - kEdgeInset) return {point.x, above};
  return {point.x, point.y - gap - half.y};
}

void Tooltips::Show(std::string_view content, glm::vec2 position, std::string_view alignment) {
  if (textContent) {
    textContent->text = std::string(content);
    // An unknown alignment name leaves the previous alignment in place.
    if (auto anchor = EnumParse<TextAnchor>(alignment)) textContent->alignment = *anchor;
  }
  isShowDone = false;
  // Out of sight until the end of the frame puts it in its place.
  if (RectTransform* bubble = bgText ? bgText->GetComponent<RectTransform>() : nullptr)
    bubble->anchoredPosition = {0.0f, 1e5f};
  gameObject()->SetActive(true);
  ieShow.Start(this, ShowSteps(position));
}

void Tooltips::Place(glm::vec2 position) {
  RectTransform* bubble = bgText ? bgText->GetComponent<RectTransform>() : nullptr;
  RectTransform* layer = rectTransform.Get();
  UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
  if (!bubble || !layer || !ui) return;
  ui->Layout();
  float scale = layer->screenScale() > 0 ? layer->screenScale() : 1.0f;
  glm::vec2 halfLayer = layer->screenRect().size() * 0.5f / scale;
  // As wide as the text needs, up to the limit and the layer's width.
  float width = std::min(maxWidth, 2.0f * (halfLayer.x - kEdgeInset));
  bubble->anchorMin = bubble->anchorMax = {0.5f, 0.5f};
  // The text is first laid out at the full allowed width to get its line breaks; the bubble
  // shrinks to the widest line afterwards.
  bubble->sizeDelta = {width, bubble->sizeDelta.y};
  if (textContent) {
    ui->MarkLayoutDirty();
    ui->Layout();
    std::vector<TextLine> lines = ui->LayoutText(*textContent);
    float widest = 0.0f;
    for (const TextLine& line : lines) widest = std::max(widest, line.width / scale);
    float lineHeight = textContent->fontSize * textContent->lineSpacing;
    float textInset = 0.0f;  // the text's own inset inside the bubble
    if (RectTransform* t = textContent->GetComponent<RectTransform>()) textInset = std::max(0.0f, -t->sizeDelta.y);
    // Empty text still counts as one line. Three lines of 30 with padding 14 and inset 10 give 90
    // + 28 + 10 = 128.
    float height = static_cast<float>(std::max<size_t>(lines.size(), 1)) * lineHeight + 2.0f * padding + textInset;
    float fitted = std::clamp(widest + 2.0f * padding + textInset, 60.0f, width);
    bubble->sizeDelta = {fitted, height};
  }
  glm::vec2 c = layer->screenRect().center();
  // Screen y grows downwards and canvas y upwards, hence the swapped subtraction. With the centre
  // at (500, 400) and scale 2, the pixel (700, 300) becomes (100, 50).
  glm::vec2 point = glm::vec2{position.x - c.x, c.y - position.y} / scale;
  glm::vec2 half = bubble->sizeDelta * 0.5f;
  bubble->anchoredPosition = Clamp(Beside(point, half, halfLayer, gap), half, halfLayer);
  ui->MarkLayoutDirty();
}

Routine Tooltips::ShowSteps(glm::vec2 position) {
  co_await EndOfFrame();
  if (textContent) {
    textContent->gameObject()->SetActive(false);
    textContent->gameObject()->SetActive(true);
  }
  Place(position);
  co_await EndOfFrame();
  if (RectTransform* bubble = bgText ? bgText->GetComponent<RectTransform>() : nullptr; bubble && rectTransform) {
    float scale = rectTransform->screenScale() > 0 ? rectTransform->screenScale() : 1.0f;
    glm::vec2 halfLayer = rectTransform->screenRect().size() * 0.5f / scale;
    bubble->anchoredPosition = Clamp(bubble->anchoredPosition, bubble->sizeDelta * 0.5f, halfLayer);
  }
  // The count is taken before isShowDone is set, so Update compares against releases up to this
  // moment.
  releasesSeen = ReleasesSoFar();
  isShowDone = true;
}

}  // namespace sf
