#include "game/ui/UIShopingTask.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldAnchor.h"
#include "game/ui/UILocationItem.h"

namespace sf {

REGISTER_COMPONENT(UIShopingTask, FIELD(uiItem), FIELD(goCashier), FIELD(goHappy), FIELD(followCam), FIELD(offset));

// Each step changes an object's active state only when it differs.
void UIShopingTask::Only(GameObject* shown) {
  GameObject* row = uiItem ? uiItem->gameObject() : nullptr;
  for (GameObject* g : {row, goCashier.Get(), goHappy.Get()})
    if (g && g->activeSelf() != (g == shown)) g->SetActive(g == shown);
}

void UIShopingTask::ShowTask(ItemType itemType, int num, int max) {
  UILocationItem* row = uiItem.Get();
  Only(row ? row->gameObject() : nullptr);
  if (!row) return;
  if (row->itemType != itemType) row->LoadItem(itemType);
  row->SetNumber(num, max);
}

void UIShopingTask::ShowCashier() { Only(goCashier.Get()); }

void UIShopingTask::ShowHappy() { Only(goHappy.Get()); }

void UIShopingTask::FaceCamera() {
  Camera* cam = Camera::main();
  if (!cam) return;
  const glm::vec3 camAngles = glm::degrees(glm::eulerAngles(cam->transform()->rotation()));
  Transform* parent = transform()->parent();
  const glm::vec3 parentAngles = parent ? glm::degrees(glm::eulerAngles(parent->localRotation())) : glm::vec3(0.0f);
  transform()->SetLocalRotation(glm::quat(glm::radians(camAngles - parentAngles)));
}

// ---- crowds ------------------------------------------------------------------------------

namespace {
constexpr float kRoomPixels = 2.0f;     // bubbles closer than this count as touching
constexpr float kReturnPixels = 12.0f;  // a faded bubble comes back once this far clear
constexpr float kTaskFadeSeconds = 0.2f;    // from shown to faded out, or back

// The rectangles overlap by more than `room` pixels (a negative room: come within -room).
bool Overlap(const ScreenRect& a, const ScreenRect& b, float room) {
  return a.min.x < b.max.x - room && b.min.x < a.max.x - room && a.min.y < b.max.y - room &&
         b.min.y < a.max.y - room;
}
}  // namespace

void UIShopingTask::Awake() {
  if (WorldAnchor* anchor = gameObject()->GetComponentInChildren<WorldAnchor>(true))
    panel = anchor->gameObject()->GetComponent<RectTransform>();
  group = gameObject()->GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
}

void UIShopingTask::OnEnable() {
  SetCrowdedOut(false);
  if (CanvasGroup* g = group.Get()) g->alpha = 1.0f;
  shown.push_back(Ref<UIShopingTask>(this));
}

void UIShopingTask::OnDisable() {
  std::erase_if(shown, [this](const Ref<UIShopingTask>& b) { return !b || b.Get() == this; });
}

void UIShopingTask::LateUpdate() {
  if (followCam) FaceCamera();
  if (madeRoomInFrame == Time::frameCount) return;
  madeRoomInFrame = Time::frameCount;
  MakeRoom();
}

void UIShopingTask::SetCrowdedOut(bool isOut) { crowdedOut = isOut; }

void UIShopingTask::Fade(float seconds) {
  CanvasGroup* g = group.Get();
  if (!g) return;
  const float goal = crowdedOut ? 0.0f : 1.0f;
  const float step = seconds / kTaskFadeSeconds;
  g->alpha = g->alpha < goal ? std::min(goal, g->alpha + step) : std::max(goal, g->alpha - step);
}

void UIShopingTask::MakeRoom() {
  // Kept between frames so that a frame allocates nothing; filled afresh each time.
  static std::vector<UIShopingTask*> bubbles;
  static std::vector<ScreenRect> kept;
  bubbles.clear();
  kept.clear();
  for (const Ref<UIShopingTask>& b : shown)
    if (UIShopingTask* bubble = b.Get(); bubble && bubble->panel && bubble->gameObject()->activeInHierarchy())
      bubbles.push_back(bubble);
  std::stable_sort(bubbles.begin(), bubbles.end(), [](UIShopingTask* a, UIShopingTask* b) {
    return a->panel->screenRect().max.y > b->panel->screenRect().max.y;
  });
  for (UIShopingTask* bubble : bubbles) {
    const ScreenRect at = bubble->panel->screenRect();
    // A faded bubble needs a margin of room to come back, so one that stands at the edge
    // of another does not blink.
    const float room = bubble->crowdedOut ? -kReturnPixels : kRoomPixels;
    const bool isOut = at.size().x > 0 &&
                       std::any_of(kept.begin(), kept.end(), [&](const ScreenRect& k) { return Overlap(at, k, room); });
    bubble->SetCrowdedOut(isOut);
    bubble->Fade(Time::deltaTime);
    if (!isOut) kept.push_back(at);
  }
}

}  // namespace sf
