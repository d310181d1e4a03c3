#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(AudioListener);

namespace {
// Enabled listeners, the last enabled at the back.
std::vector<Ref<AudioListener>>& Enabled() {
  static std::vector<Ref<AudioListener>> list;
  return list;
}
}  // namespace

AudioListener* AudioListener::Current() {
  auto& list = Enabled();
  std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
  return list.empty() ? nullptr : list.back().Get();
}

void AudioListener::OnEnable() {
  auto& list = Enabled();
  std::erase(list, Ref<AudioListener>(this));
  list.push_back(this);
}

void AudioListener::OnDisable() { std::erase(Enabled(), Ref<AudioListener>(this)); }

}  // namespace sf
