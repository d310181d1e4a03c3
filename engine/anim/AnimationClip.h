#pragma once
// AnimationClip: a named set of tracks played together. A looping clip starts over at
// its end; a one-shot clip stops on its last pose (or hands over to nextClip). Either
// kind sends endEvent to the components of the animator's object and its ancestors each
// time it reaches its end (Component::OnAnimationEvent). The file format is in docs/assets-format.md.

#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace sf {

struct AnimationClip {
  std::string name;              // unique within its animator, "Close"
  bool isLoop = false;           // starts over at its end
  float length = 0.0f;           // seconds, >= 0; 0 means the last key's time
  std::string endEvent;          // sent at the end ("OnCloseDone"); "" sends nothing
  std::string nextClip;          // one-shot only: played once this one ends; "" stays
  std::vector<AnimationTrack> tracks;

  // Seconds from start to end: length, or the latest key of any track.
  float duration() const;
};

}  // namespace sf
