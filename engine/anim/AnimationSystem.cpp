#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sf {

void AnimationSystem::Step(float seconds) {
  if (isAdvancing) return;
  isAdvancing = true;
  // Animators that join during the walk (an activation track switching a child on) are
  // appended and wait for the next frame; those that leave are nulled.
  const size_t count = animators.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators[i];
    if (a && a->isActiveAndEnabled() && a->Advance(seconds)) ended.emplace_back(a);
  }
  isAdvancing = false;
  if (isCompactNeeded) {
    std::erase(animators, nullptr);
    isCompactNeeded = false;
  }

  // Events last: what a component does about one cannot disturb the walk above.
  std::vector<Ref<Animator>> list = std::move(ended);
  ended.clear();
  for (const Ref<Animator>& r : list) {
    Animator* a = r.Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    const std::string event = a->TakeEndEvent();
    if (event.empty()) continue;
    // The animator's own object first, then each ancestor: a look instanced under the
    // object whose component waits for the event still reaches it.
    std::vector<Ref<Component>> receivers;
    for (Transform* t = a->transform(); t; t = t->parent())
      for (const auto& c : t->gameObject()->components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& c : receivers)
      if (c && c->isActiveAndEnabled()) c->OnAnimationEvent(event);
  }
}

void AnimationSystem::Add(Animator* animator) {
  if (std::find(animators.begin(), animators.end(), animator) == animators.end()) animators.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  auto it = std::find(animators.begin(), animators.end(), animator);
  if (it == animators.end()) return;
  if (isAdvancing) {
    *it = nullptr;
    isCompactNeeded = true;
  } else {
    animators.erase(it);
  }
}

size_t AnimationSystem::activeCount() const {
  return static_cast<size_t>(std::count_if(animators.begin(), animators.end(), [](Animator* a) { return a; }));
}

}  // namespace sf
