#pragma once
// AnimationPopupUI: the open and close animation of a screen's content. Opening fades
// the content in over 0.3 s while it scales up from nothing over 0.2 s; closing fades
// it out over 0.2 s while it scales down over 0.3 s, then calls back. An Unset curve
// switches that animation off (closing then calls back at once).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace sf {

class CanvasGroup;
class RectTransform;

class AnimationPopupUI : public Component {
public:
  SF_COMPONENT(AnimationPopupUI)

  Ease openEase = Ease::OutBack;       // Unset: no open animation
  Ease closeEase = Ease::InBack;       // Unset: no close animation
  Ref<RectTransform> objContentRect;   // this object's rectangle, taken when it wakes
  Ref<CanvasGroup> canvasGroup;        // added when it wakes

  static constexpr float kOpenFadeSeconds = 0.3f;
  static constexpr float kOpenScaleSeconds = 0.2f;
  static constexpr float kCloseFadeSeconds = 0.2f;
  static constexpr float kCloseScaleSeconds = 0.3f;

  void Awake() override;
  void OnEnable() override;  // PlayAnimationOpen()

  void PlayAnimationOpen();
  // Calls back when the scaling ends (at once without a close animation).
  void PlayAnimationClose(std::function<void()> callback);
};

}  // namespace sf
