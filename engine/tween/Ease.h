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

namespace sf {

enum class Ease : int32_t {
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
};

// The curve at t (clamped to 0..1). InSine is 1 - cos(t * pi / 2); the Back curves
// overshoot by the usual 1.70158.
float EaseValue(Ease ease, float t);

template <class E>
struct EnumNames;

template <>
struct EnumNames<Ease> {
  static constexpr std::array<std::pair<Ease, std::string_view>, 32> table{{
      {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
      {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
      {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
      {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
      {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
      {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
      {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
      {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
      {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
      {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
      {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
      {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
      {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
      {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
      {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
      {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
  }};
};

}  // namespace sf
