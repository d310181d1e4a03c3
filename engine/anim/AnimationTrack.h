#pragma once
// AnimationTrack: keyframes of one property of one object, the animator's own object or
// a descendant named by a path ("Lid", "Body/ArmL"). Keys are sorted by time; before
// the first key the track holds the first value, after the last the last one.
//
//   position  local position, world units           keys [time, x, y, z]
//   rotation  local rotation, euler degrees x, y, z keys [time, x, y, z]
//             (the angles are blended one by one, so a key pair may turn past 180)
//   scale     local scale                           keys [time, x, y, z]
//   active    the object's own active switch        keys [time, true|false]
//             (always stepped; only descendants, never the animator's own object)

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sf {

enum class AnimatedProperty { Position, Rotation, Scale, Active };

// How values between two keys are blended. An activation track always steps.
enum class KeyInterpolation {
  Linear,  // straight from key to key
  Smooth,  // eased in and out at every key (smoothstep), for swings and bobs
  Step,    // holds each key's value until the next key
};

struct AnimationKey {
  float time = 0.0f;        // seconds from the clip's start, >= 0
  glm::vec3 value{0.0f};    // an activation key keeps 1 or 0 in x
};

struct AnimationTrack {
  std::string path;  // "" for the animator's own object, else names below it joined by '/'
  AnimatedProperty property = AnimatedProperty::Position;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::vector<AnimationKey> keys;  // at least one, times ascending

  // The value at the given second of the clip.
  glm::vec3 Sample(float seconds) const;
  float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace sf
