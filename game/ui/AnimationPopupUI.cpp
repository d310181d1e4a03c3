/*
 * Animates a popup by tweening its CanvasGroup alpha and its scale side by side. Enabling the
 * object replays the opening, while closing is asked for by the owner, whose callback marks the
 * end.
 */
#include "game/ui/AnimationPopupUI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace sf {

REGISTER_COMPONENT(AnimationPopupUI, FIELD(openEase), FIELD(closeEase));

void AnimationPopupUI::Awake() {
  // With openEase Unset both references are left as they are, and while they are empty
  // PlayAnimationClose calls back at once, whatever closeEase holds.
  if (openEase == Ease::Unset) return;
  objContentRect = GetComponent<RectTransform>();
  CanvasGroup* group = GetComponent<CanvasGroup>();
  canvasGroup = group ? group : gameObject()->AddComponent<CanvasGroup>();
}

void AnimationPopupUI::OnEnable() { PlayAnimationOpen(); }

void AnimationPopupUI::PlayAnimationOpen() {
  if (openEase == Ease::Unset) return;
  // A fade still running from an earlier close would write the same alpha as the new one.
  Tween::KillAll(gameObject());
  Ref<CanvasGroup> group = canvasGroup;
  if (group) {
    group->alpha = 0.0f;
    Tween::Value(gameObject(), 0.0f, 1.0f, kOpenFadeSeconds, [group](float a) {
      if (group) group->alpha = a;
    });
  }
  transform()->SetLocalScale(glm::vec3(0.0f));
  Tween::Scale(transform(), glm::vec3(1.0f), kOpenScaleSeconds).SetEase(openEase);
}

void AnimationPopupUI::PlayAnimationClose(std::function<void()> callback) {
  if (closeEase == Ease::Unset || !objContentRect || !canvasGroup) {
    if (callback) callback();
    return;
  }
  Tween::KillAll(gameObject());
  Ref<CanvasGroup> group = canvasGroup;
  // Fading starts from the current alpha, so closing halfway through an opening does not flash to
  // full opacity first.
  Tween::Value(gameObject(), group->alpha, 0.0f, kCloseFadeSeconds, [group](float a) {
    if (group) group->alpha = a;
  });
  // The callback hangs on the scaling because at 0.3 s it outlasts the 0.2 s fade.
  Tween::Scale(transform(), glm::vec3(0.0f), kCloseScaleSeconds)
      .SetEase(closeEase)
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

}  // namespace sf
