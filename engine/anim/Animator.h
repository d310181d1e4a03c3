#pragma once
// Animator: plays keyframed clips on its object and the objects below it. Game code
// fires named triggers (SetTrigger("close")); each trigger starts the clip it names,
// from its first frame, even when that clip is already playing. The animation system
// advances every active animator once per frame, after the tweens, by the frame's game
// time times `speed`.
//
// Poses: the first time it plays, the animator notes the rest pose of every property its
// clips animate. Starting a clip puts back the rest pose of what that clip leaves alone,
// so no clip inherits a limb from the one before. Becoming active again (a pooled copy
// taken out) also starts from the rest pose, then plays entryClip if one is set; while
// the object is inactive nothing advances and no event is sent.
//
// Clip ends: see AnimationClip. Events are sent after every animator has advanced, to
// the enabled components of this animator's object and then of each of its ancestors
// (nearest first), and only while the animator is still active.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace sf {

class AnimationSystem;

class Animator : public Component {
public:
  SF_COMPONENT(Animator)


  std::vector<AnimationClip> clips;              // names unique
  std::map<std::string, std::string> triggers;   // trigger name -> clip name
  std::string entryClip;                         // played on becoming active; "" none
  float speed = 1.0f;                            // playback rate [Limit: >= 0] (0 holds the pose)

  // ---- playing -------------------------------------------------------------------------
  // Starts the clip the trigger names; false (and a diagnostic) for an unknown trigger
  // or while the object is inactive, which changes nothing.
  bool SetTrigger(std::string_view trigger);
  // Starts the clip from its first frame; false for an unknown clip or while inactive.
  bool Play(std::string_view clipName);
  // Stops where it is; the pose stays.
  void Stop();

  // ---- state ---------------------------------------------------------------------------
  const AnimationClip* currentClip() const;  // the clip playing or last played, or nullptr
  const std::string& currentClipName() const;  // "" when none
  bool isPlaying() const { return isRunning; }
  float clipTime() const { return static_cast<float>(seconds); }  // seconds into the current clip
  const AnimationClip* FindClip(std::string_view clipName) const;

  // ---- driven by the animation system --------------------------------------------------
  // Moves the current clip on by seconds of game time (before speed); true when it
  // reached an end that sends an event (collected with TakeEndEvent).
  bool Advance(float gameSeconds);
  // The event of the last end reached, handed out once.
  std::string TakeEndEvent();

  void OnEnable() override;
  void OnDisable() override;

private:
  struct Binding {
    std::string path;
    AnimatedProperty property;
    Ref<GameObject> target;   // empty when the path names nothing
    Transform* transform = nullptr;  // the target's; nullptr once the target is gone
    glm::vec3 restVector{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool restActive = true;
  };

  void Bind();
  int BindingOf(const std::string& path, AnimatedProperty property);
  void RestoreRest(const std::vector<bool>& keep);
  void ApplyPose(const AnimationClip& clip, float at);
  void ForgetFreedTargets();
  void Start(int clipIndex);

  std::vector<Binding> bindings;
  std::vector<std::vector<int>> trackBindings;  // per clip, per track: index in bindings
  uint64_t targetsCheckedAt = 0;  // Object::freedCount() when the targets were last checked
  int current = -1;     // index in clips
  double seconds = 0.0; // into the current clip
  double currentDuration = 0.0;  // the current clip's duration(), taken when it starts
  bool isRunning = false;
  std::string pendingEvent;
  std::string requestedClip;  // asked for while inactive: played on becoming active
};

}  // namespace sf
