#pragma once
// Ease: the easing curves a tween can follow. Each maps the share of the tween's time
// that has passed (0..1) to the share of the way to go, 0 at the start and 1 at the end;
// the Back and Elastic curves overshoot in between. Files name the curves by member
// ("OutBack"); Unset means "no curve chosen" (screens use it to switch an animation off)
// and plays as Linear.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(Ease, int32_t,
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
);

// The curve at t (clamped to 0..1). InSine is 1 - cos(t * pi / 2); the Back curves
// overshoot by the usual 1.70158.
float EaseValue(Ease ease, float t);

}  // namespace sf
