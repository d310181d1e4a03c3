#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

// ---- tracks and clips ------------------------------------------------------------------

glm::vec3 AnimationTrack::Sample(float at) const {
  if (keys.empty()) return glm::vec3{0.0f};
  // These two returns also keep the scan in bounds: past them `at` lies strictly between the first
  // and last key, so keys[i + 1] exists.
  if (at <= keys.front().time) return keys.front().value;
  if (at >= keys.back().time) return keys.back().value;
  // The last key at or before `at`; clips have a handful of keys, a scan is enough.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= at) ++i;
  // With keys at 0, 1, 1 and 2 seconds, at = 1 stops on the second key at 1, so two keys of equal
  // time make a jump to the later value.
  const AnimationKey& a = keys[i];
  const AnimationKey& b = keys[i + 1];
  if (interpolation == KeyInterpolation::Step || property == AnimatedProperty::Active) return a.value;
  float f = (at - a.time) / (b.time - a.time);  // b.time > a.time: equal times were skipped above
  // Smoothstep: a quarter of the way, f = 0.25, becomes 0.0625 * 2.5 = 0.15625, a slow start; 0,
  // 0.5 and 1 stay as they are.
  if (interpolation == KeyInterpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
  return glm::mix(a.value, b.value, f);
}

// A length above 0 wins even when keys lie beyond it; otherwise the latest key of the tracks
// decides. With no length and tracks ending at 0.5 and 1.2 the clip lasts 1.2 seconds, and with no
// tracks 0.
float AnimationClip::duration() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const AnimationTrack& t : tracks) end = std::max(end, t.endTime());
  return end;
}

// ---- playing ---------------------------------------------------------------------------

const AnimationClip* Animator::FindClip(std::string_view clipName) const {
  for (const AnimationClip& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

const AnimationClip* Animator::currentClip() const {
  // clips is public and may shrink in code after a start, so the index is checked on each call and
  // not only when it is set.
  return current >= 0 && current < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(current)] : nullptr;
}

const std::string& Animator::currentClipName() const {
  // Static, so the returned reference stays valid when there is no clip.
  static const std::string none;
  const AnimationClip* c = currentClip();
  return c ? c->name : none;
}

bool Animator::SetTrigger(std::string_view trigger) {
  auto it = triggers.find(std::string(trigger));
  if (it == triggers.end()) {
    Log::Warning("Animator on \"{}\": no trigger \"{}\"", name(), trigger);
    return false;
  }
  return Play(it->second);
}

bool Animator::Play(std::string_view clipName) {
  const AnimationClip* clip = FindClip(clipName);
  if (!clip) {
    Log::Warning("Animator on \"{}\": no clip \"{}\"", name(), clipName);
    return false;
  }
  if (!isActiveAndEnabled()) {  // played from the start once the object is active again
    // The name is kept rather than an index, and OnEnable looks it up again, so clips may change
    // in between. A later request replaces an earlier one.
    requestedClip = clip->name;
    return true;
  }
  // FindClip returns a pointer into clips, so the subtraction gives the clip's index.
  Start(static_cast<int>(clip - clips.data()));
  return true;
}

void Animator::Stop() { isRunning = false; }

std::string Animator::TakeEndEvent() { return std::exchange(pendingEvent, {}); }

void Animator::Start(int clipIndex) {
  Bind();
  std::vector<bool> animated(bindings.size(), false);
  for (int b : trackBindings[static_cast<size_t>(clipIndex)])
    if (b >= 0) animated[static_cast<size_t>(b)] = true;
  RestoreRest(animated);
  current = clipIndex;
  currentDuration = clips[static_cast<size_t>(clipIndex)].duration();
  seconds = 0.0;
  isRunning = true;
  ApplyPose(clips[static_cast<size_t>(clipIndex)], 0.0f);
}

bool Animator::Advance(float gameSeconds) {
  const AnimationClip* clip = currentClip();
  if (!isRunning || !clip) return false;
  const double end = currentDuration;
  seconds += static_cast<double>(gameSeconds) * std::max(speed, 0.0f);
  // Frame times summed drift by a hair: an end within a microsecond counts as reached.
  constexpr double kEndSlack = 1e-6;
  bool isEnded = false;
  if (clip->isLoop && end > 0.0) {
    if (seconds + kEndSlack >= end) {
      seconds = std::fmod(seconds + kEndSlack, end);
      isEnded = true;
    }
    ApplyPose(*clip, static_cast<float>(seconds));
  } else if (seconds + kEndSlack >= end) {
    seconds = end;
    isRunning = false;
    isEnded = true;
    ApplyPose(*clip, static_cast<float>(end));
    if (!clip->nextClip.empty() && isActiveAndEnabled()) {
      const std::string endEvent = clip->endEvent;
      if (const AnimationClip* next = FindClip(clip->nextClip)) Start(static_cast<int>(next - clips.data()));
      pendingEvent = endEvent;
      return !pendingEvent.empty();
    }
  } else {
    ApplyPose(*clip, static_cast<float>(seconds));
  }
  if (isEnded) pendingEvent = clip->endEvent;
  return isEnded && !pendingEvent.empty();
}

// ---- poses -----------------------------------------------------------------------------

int Animator::BindingOf(const std::string& path, AnimatedProperty property) {
  for (size_t i = 0; i < bindings.size(); ++i)
    if (bindings[i].path == path && bindings[i].property == property && bindings[i].target)
      return static_cast<int>(i);
  Binding b{path, property, {}};
  GameObject* target = gameObject();
  if (!path.empty()) {
    Transform* t = transform()->Find(path);
    target = t ? t->gameObject() : nullptr;
  }
  if (!target || (property == AnimatedProperty::Active && target == gameObject())) {
    Log::Warning("Animator on \"{}\": no object \"{}\" to animate", name(), path);
    return -1;
  }
  b.target = target;
  b.transform = target->transform();
  Transform* t = b.transform;
  switch (property) {
    case AnimatedProperty::Position: b.restVector = t->localPosition(); break;
    case AnimatedProperty::Rotation: b.restRotation = t->localRotation(); break;
    case AnimatedProperty::Scale: b.restVector = t->localScale(); break;
    case AnimatedProperty::Active: b.restActive = target->activeSelf(); break;
  }
  bindings.push_back(std::move(b));
  return static_cast<int>(bindings.size() - 1);
}

// Ties every track to its object, noting the rest pose of what is new. Clips may change
// in code between plays, so this runs on every start (a few string compares).
void Animator::Bind() {
  trackBindings.resize(clips.size());
  for (size_t c = 0; c < clips.size(); ++c) {
    std::vector<int>& list = trackBindings[c];
    list.clear();
    for (const AnimationTrack& t : clips[c].tracks) list.push_back(BindingOf(t.path, t.property));
  }
}

// Puts back the rest pose of each binding not marked in keep. Bindings beyond the end of keep are
// restored too, so an empty list, as OnEnable passes, restores everything.
void Animator::RestoreRest(const std::vector<bool>& keep) {
  for (size_t i = 0; i < bindings.size(); ++i) {
    if (i < keep.size() && keep[i]) continue;
    const Binding& b = bindings[i];
    GameObject* target = b.target.Get();
    if (!target) continue;
    Transform* t = target->transform();
    switch (b.property) {
      case AnimatedProperty::Position: t->SetLocalPosition(b.restVector); break;
      case AnimatedProperty::Rotation: t->SetLocalRotation(b.restRotation); break;
      case AnimatedProperty::Scale: t->SetLocalScale(b.restVector); break;
      case AnimatedProperty::Active:
        if (target->activeSelf() != b.restActive) target->SetActive(b.restActive);
        break;
    }
  }
}

// A binding keeps its target's transform so that a pose reads no liveness handles; the
// transforms are dropped for targets freed since the last look, and only then looked at.
void Animator::ForgetFreedTargets() {
  if (targetsCheckedAt == Object::freedCount()) return;
  targetsCheckedAt = Object::freedCount();
  for (Binding& b : bindings)
    if (!b.target) b.transform = nullptr;
}

void Animator::ApplyPose(const AnimationClip& clip, float at) {
  ForgetFreedTargets();
  const std::vector<int>& list = trackBindings[static_cast<size_t>(&clip - clips.data())];
  for (size_t i = 0; i < clip.tracks.size() && i < list.size(); ++i) {
    if (list[i] < 0) continue;
    Transform* t = bindings[static_cast<size_t>(list[i])].transform;
    if (!t) continue;
    const AnimationTrack& track = clip.tracks[i];
    const glm::vec3 v = track.Sample(at);
    switch (track.property) {
      case AnimatedProperty::Position: t->SetLocalPosition(v); break;
      case AnimatedProperty::Rotation: t->SetLocalEulerAngles(v); break;
      case AnimatedProperty::Scale: t->SetLocalScale(v); break;
      case AnimatedProperty::Active: {
        GameObject* target = t->gameObject();
        const bool on = v.x > 0.5f;
        if (target->activeSelf() == on) break;
        target->SetActive(on);
        // The child's own callbacks may have switched this animator off (or freed objects).
        if (!isActiveAndEnabled()) return;
        ForgetFreedTargets();
        break;
      }
    }
  }
}

// ---- lifecycle -------------------------------------------------------------------------

void Animator::OnEnable() {
  Engine::Current().System<AnimationSystem>().Add(this);
  isRunning = false;
  pendingEvent.clear();
  // On the first enabling nothing is bound yet, so there is no rest pose to put back.
  if (!bindings.empty()) RestoreRest({});
  // A clip asked for while inactive goes before entryClip, and only once: the exchange empties the
  // request, so the next enabling falls back to entryClip.
  std::string first = std::exchange(requestedClip, {});
  if (first.empty()) first = entryClip;
  current = -1;
  seconds = 0.0;
  if (!first.empty()) Play(first);
}

void Animator::OnDisable() {
  // Objects may be disabled when there is no current engine or no animation system, so both are
  // asked for before use. The pose is left as it is; OnEnable restores it.
  if (AnimationSystem* animation = Engine::HasCurrent() ? Engine::Current().FindSystem<AnimationSystem>() : nullptr)
    animation->Remove(this);
  isRunning = false;
  pendingEvent.clear();
}

// ---- reading from files ----------------------------------------------------------------

namespace {

using nlohmann::json;

// Matches the exact text, case included. A miss lists the choices, as in: expected one of
// "linear", "smooth", "step", not "ease". There is no return after Fail, so this relies on Fail
// not coming back.
template <class E, size_t N>
E ReadName(const json& j, const std::pair<E, const char*> (&names)[N], const FieldReader& r) {
  if (j.is_string())
    for (const auto& [value, text] : names)
      if (j.get<std::string>() == text) return value;
  std::string list;
  for (const auto& [value, text] : names) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", text);
  r.Fail(fmt::format("expected one of {}, not {}", list, j.dump()));
}

constexpr std::pair<AnimatedProperty, const char*> kProperties[] = {
    {AnimatedProperty::Position, "position"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::Active, "active"},
};
constexpr std::pair<KeyInterpolation, const char*> kInterpolations[] = {
    {KeyInterpolation::Linear, "linear"},
    {KeyInterpolation::Smooth, "smooth"},
    {KeyInterpolation::Step, "step"},
};

// Refusing unknown keys turns a misspelt optional key into an error instead of a silent default.
// It also makes sure j is an object before the callers search it.
void CheckKeys(const json& j, std::initializer_list<std::string_view> allowed, const FieldReader& r) {
  if (!j.is_object()) r.Fail(std::string("expected an object, not ") + j.type_name());
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      r.Fail(fmt::format("unknown key \"{}\"", it.key()));
}

AnimationKey ReadKey(const json& j, AnimatedProperty property, const FieldReader& r) {
  AnimationKey key;
  if (property == AnimatedProperty::Active) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !(j[1].is_boolean() || j[1].is_number()))
      r.Fail("expected [time, true|false]");
    // A switch may be written as a boolean or a number: [1.5, true] and [1.5, 1] both give time
    // 1.5 and x = 1. ApplyPose splits at the same 0.5.
    key.value.x = j[1].is_boolean() ? (j[1].get<bool>() ? 1.0f : 0.0f) : (j[1].get<double>() > 0.5 ? 1.0f : 0.0f);
  } else {
    if (!j.is_array() || j.size() != 4) r.Fail("expected [time, x, y, z]");
    for (size_t i = 0; i < 4; ++i)
      if (!j[i].is_number()) r.Fail("expected [time, x, y, z]");
    key.value = {j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    if (!std::isfinite(key.value.x) || !std::isfinite(key.value.y) || !std::isfinite(key.value.z))
      r.Fail("a key's value must be finite");
  }
  key.time = j[0].get<float>();
  // Written as a negated comparison so that NaN fails as well.
  if (!(key.time >= 0.0f) || !std::isfinite(key.time)) r.Fail("a key's time must be 0 or more seconds");
  return key;
}

AnimationTrack ReadTrack(const json& j, const FieldReader& r) {
  CheckKeys(j, {"path", "property", "interpolation", "keys"}, r);
  AnimationTrack track;
  if (auto p = j.find("path"); p != j.end()) {
    ReadValue(*p, track.path, r.Member("path"));
    // "/Lid", "Lid/" and "Body//ArmL" would each contain an empty name. The empty path itself is
    // allowed and means the animator's own object.
    if (!track.path.empty() && (track.path.front() == '/' || track.path.back() == '/' ||
                                track.path.find("//") != std::string::npos))
      r.Fail(fmt::format("\"{}\" is not a path of names below the animator", track.path));
  }
  auto p = j.find("property");
  if (p == j.end()) r.Fail("a track needs a \"property\"");
  // Read before the keys, because the property decides which form ReadKey expects.
  track.property = ReadName(*p, kProperties, r.Member("property"));
  if (auto i = j.find("interpolation"); i != j.end())
    track.interpolation = ReadName(*i, kInterpolations, r.Member("interpolation"));
  if (track.property == AnimatedProperty::Active && track.path.empty())
    r.Fail("an activation track switches an object below the animator, never the animator's own object");
  auto keys = j.find("keys");
  if (keys == j.end() || !keys->is_array() || keys->empty()) r.Fail("a track needs a non-empty \"keys\" array");
  for (size_t k = 0; k < keys->size(); ++k) {
    FieldReader at = r.Member("keys").Element(k);
    track.keys.push_back(ReadKey((*keys)[k], track.property, at));
    // Equal times pass, since they make a jump; Sample relies on times never going back.
    if (k > 0 && track.keys[k].time < track.keys[k - 1].time) at.Fail("key times must not go back");
  }
  return track;
}

AnimationClip ReadClip(const json& j, const FieldReader& r) {
  CheckKeys(j, {"name", "isLoop", "length", "endEvent", "nextClip", "tracks"}, r);
  AnimationClip clip;
  auto n = j.find("name");
  if (n == j.end()) r.Fail("a clip needs a \"name\"");
  ReadValue(*n, clip.name, r.Member("name"));
  if (clip.name.empty()) r.Fail("a clip's name must not be empty");
  if (auto v = j.find("isLoop"); v != j.end()) ReadValue(*v, clip.isLoop, r.Member("isLoop"));
  if (auto v = j.find("length"); v != j.end()) {
    ReadValue(*v, clip.length, r.Member("length"));
    if (!(clip.length >= 0.0f) || !std::isfinite(clip.length)) r.Fail("a clip's length must be 0 or more seconds");
  }
  if (auto v = j.find("endEvent"); v != j.end()) ReadValue(*v, clip.endEvent, r.Member("endEvent"));
  if (auto v = j.find("nextClip"); v != j.end()) ReadValue(*v, clip.nextClip, r.Member("nextClip"));
  if (auto t = j.find("tracks"); t != j.end()) {
    if (!t->is_array()) r.Member("tracks").Fail("expected an array of tracks");
    for (size_t i = 0; i < t->size(); ++i) clip.tracks.push_back(ReadTrack((*t)[i], r.Member("tracks").Element(i)));
  }
  // Checked after the tracks are read, because without a length the duration comes from their
  // keys. A looping clip whose only key is at 0 is refused here.
  if (clip.isLoop && !(clip.duration() > 0.0f)) r.Fail(fmt::format("looping clip \"{}\" lasts no time", clip.name));
  if (clip.isLoop && !clip.nextClip.empty()) r.Fail(fmt::format("looping clip \"{}\" never ends, so it has no nextClip", clip.name));
  return clip;
}

// Every path a track names must be an object below the animator; checked once the
// whole file is built.
void CheckTargetsLater(const Animator& animator, const FieldReader& r) {
  std::vector<std::string> paths;
  for (const AnimationClip& c : animator.clips)
    for (const AnimationTrack& t : c.tracks)
      if (!t.path.empty() && std::find(paths.begin(), paths.end(), t.path) == paths.end()) paths.push_back(t.path);
  for (const std::string& p : paths) r.Defer(r.object() + "/" + p, "object", [](GameObject&) { return true; });
}

void ReadClips(Component& c, const json& j, const FieldReader& r) {
  auto& animator = static_cast<Animator&>(c);
  if (!j.is_array()) r.Fail(std::string("expected an array of clips, not ") + j.type_name());
  std::vector<AnimationClip> list;
  for (size_t i = 0; i < j.size(); ++i) {
    list.push_back(ReadClip(j[i], r.Element(i)));
    for (size_t k = 0; k < i; ++k)
      if (list[k].name == list[i].name) r.Element(i).Fail(fmt::format("a second clip named \"{}\"", list[i].name));
  }
  // A second pass, because nextClip may name a clip further down the list. Chains may run in a
  // circle, such as A to B to A; only a clip naming itself is refused.
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string& next = list[i].nextClip;
    if (next.empty()) continue;
    if (next == list[i].name) r.Element(i).Fail(fmt::format("clip \"{}\" cannot follow itself: make it loop", next));
    if (std::none_of(list.begin(), list.end(), [&](const AnimationClip& x) { return x.name == next; }))
      r.Element(i).Fail(fmt::format("no clip \"{}\" to play next", next));
  }
  // Stored only after the whole list has passed, so a failed read leaves the old clips in place.
  animator.clips = std::move(list);
  CheckTargetsLater(animator, r);
}

// A clip name a field gives must be one of the animator's clips once the file is read
// (the clips may come later in the file or from an override).
void CheckClipLater(const Animator& animator, const std::string& clip, const std::string& what, const FieldReader& r) {
  // An empty name is not checked; for entryClip it means that no clip is played.
  if (clip.empty()) return;
  // The name is captured by value, as the string it came from may be replaced before the check
  // runs. The animator is captured by reference and must still exist then.
  r.Defer(r.object(), fmt::format("animation clip \"{}\" ({})", clip, what),
          [&animator, clip](GameObject&) { return animator.FindClip(clip) != nullptr; });
}

void ReadTriggers(Component& c, const json& j, const FieldReader& r) {
  auto& animator = static_cast<Animator&>(c);
  if (!j.is_object()) r.Fail("expected an object of trigger names and clip names: {\"close\": \"Close\"}");
  std::map<std::string, std::string> list;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it->is_string()) r.Fail(fmt::format("trigger \"{}\": expected a clip name", it.key()));
    list[it.key()] = it->get<std::string>();
  }
  animator.triggers = std::move(list);
  for (const auto& [trigger, clip] : animator.triggers) CheckClipLater(animator, clip, "trigger \"" + trigger + "\"", r);
}

void ReadEntryClip(Component& c, const json& j, const FieldReader& r) {
  auto& animator = static_cast<Animator&>(c);
  ReadValue(j, animator.entryClip, r);
  CheckClipLater(animator, animator.entryClip, "entryClip", r);
}

void ReadSpeed(Component& c, const json& j, const FieldReader& r) {
  auto& animator = static_cast<Animator&>(c);
  ReadValue(j, animator.speed, r);
  if (!(animator.speed >= 0.0f) || !std::isfinite(animator.speed)) r.Fail("the playback rate must be 0 or more");
}

}  // namespace

// Each reader checks what it reads (the rate's limit included), so no list limit is set.
REGISTER_COMPONENT(Animator, FieldInfo{"clips", ReadClips, nullptr, {}, false},
                   FieldInfo{"triggers", ReadTriggers, nullptr, {}, false},
                   FieldInfo{"entryClip", ReadEntryClip, nullptr, {}, false},
                   FieldInfo{"speed", ReadSpeed, nullptr, AtLeast(0), false});

}  // namespace sf
