#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenState.h"

namespace sf {

namespace {

bool IsOwnedBy(const TweenState& t, const GameObject* owner) {
  return t.isOwned && t.isAlive() && t.owner.Get() == owner;
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Step(float seconds) {
  if (isAdvancing) return;  // a callback that advances the tweens again does nothing
  isAdvancing = true;
  for (auto& t : incoming) running.push_back(std::move(t));
  incoming.clear();
  // Callbacks may kill any tween here, the one running included; new tweens go to
  // incoming, so this list keeps its length and its tweens while it is walked.
  for (size_t i = 0; i < running.size(); ++i) running[i]->Step(seconds);
  std::erase_if(running, [](const std::shared_ptr<TweenState>& t) { return !t->isAlive(); });
  isAdvancing = false;
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenState> tween) {
  TweenHandle handle(tween);
  (isAdvancing ? incoming : running).push_back(std::move(tween));
  return handle;
}

int TweenManager::KillAll(const GameObject* owner, bool complete) {
  if (!owner) return 0;
  int killed = 0;
  // Only the tweens that exist now: a completion that starts a new tween on the same
  // object keeps it.
  auto killIn = [&](std::vector<std::shared_ptr<TweenState>>& list) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<TweenState> tween = list[i];
      if (!IsOwnedBy(*tween, owner)) continue;
      tween->Kill(complete);
      ++killed;
    }
  };
  killIn(running);
  killIn(incoming);
  return killed;
}

bool TweenManager::IsTweening(const GameObject* owner) const {
  if (!owner) return false;
  auto owned = [&](const std::shared_ptr<TweenState>& t) { return IsOwnedBy(*t, owner); };
  return std::any_of(running.begin(), running.end(), owned) ||
         std::any_of(incoming.begin(), incoming.end(), owned);
}

size_t TweenManager::activeCount() const {
  auto alive = [](const std::shared_ptr<TweenState>& t) { return t->isAlive(); };
  return static_cast<size_t>(std::count_if(running.begin(), running.end(), alive) +
                             std::count_if(incoming.begin(), incoming.end(), alive));
}

}  // namespace sf
