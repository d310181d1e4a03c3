#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sf {

namespace {
Engine* current = nullptr;

// Lets a step that falls exactly on the frame's time run in that frame despite rounding.
constexpr double kStepEpsilon = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 16;  // a long hitch does not snowball

// Indexes of the pass lists: the bit numbers of ComponentPass.
constexpr size_t kUpdatePassIndex = 0;
constexpr size_t kFixedUpdatePassIndex = 1;
constexpr size_t kLateUpdatePassIndex = 2;
static_assert(kUpdatePass == 1u << kUpdatePassIndex && kFixedUpdatePass == 1u << kFixedUpdatePassIndex &&
              kLateUpdatePass == 1u << kLateUpdatePassIndex);

// The object and its descendants, parents before children.
void CollectSubtree(GameObject* root, std::vector<Ref<GameObject>>& out) {
  // A parent goes in before its children, so callbacks delivered in this order reach the parent
  // first.
  out.push_back(root);
  Transform* t = root->transform();
  for (size_t i = 0; i < t->childCount(); ++i) CollectSubtree(t->GetChild(i)->gameObject(), out);
}
}  // namespace

Engine::Engine() {
  if (current) throw std::logic_error("Only one engine can be current at a time");
  current = this;
  // Time is global state and may still hold the values of an earlier engine.
  Time::deltaTime = 0.0f;
  Time::fixedDeltaTime = 0.02f;
  Time::time = 0.0;
  Time::fixedTime = 0.0;
  Time::frameCount = 0;
  Time::inFixedStep = false;
}

Engine::~Engine() {
  // Objects destroyed during teardown may create others (a lazily made singleton);
  // a few passes collect them, whatever is left after that is freed silently.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* g : objectList)
      if (g && !g->transform()->parent()) roots.push_back(g);
    if (roots.empty()) break;
    for (auto& r : roots)
      if (r) DestroyNow(r.Get());
    CompactLists();
  }
  // Systems go after every object (components leave their systems when they go), the
  // last slot first.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it) it->reset();
  // Every remaining handle is invalidated before the first delete, so no destructor finds a live
  // handle to an object already freed.
  for (GameObject* g : objectList) {
    if (!g) continue;
    for (auto& c : g->componentList) c->InvalidateHandle();
    g->InvalidateHandle();
  }
  for (GameObject* g : objectList) delete g;  // children are entries of their own
  objectList.clear();
  liveObjectCount = 0;
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("No engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// ---- objects ---------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent, bool active) {
  auto* object = new GameObject(std::move(name));
  object->isActiveSelf = active;
  object->sceneId = activeSceneId;
  Register(object);
  auto transform = std::make_unique<Transform>();
  object->transformPtr = transform.get();
  transform->owner = object;
  // The Transform must be entry 0: the loops that deliver callbacks start at index 1 to skip it.
  object->componentList.push_back(std::move(transform));
  if (parent) object->transformPtr->SetParent(parent->transform(), false);
  RefreshActive(object);
  return object;
}

void Engine::Register(GameObject* object) {
  // The slot lets DestroyNow clear this entry without a search. It holds until CompactLists
  // renumbers.
  object->objectSlot = objectList.size();
  object->isRegistered = true;
  objectList.push_back(object);
  ++liveObjectCount;
  ++treeChanges;
}

void Engine::RegisterComponent(Component* component) {
  if (dynamic_cast<Transform*>(component)) return;
  ++treeChanges;
  for (TypeListing& listing : typeListings)
    if (listing.isOfType(component)) {
      listing.components.push_back(component);
      component->isTypeListed = true;
    }
  // The class's own word only: a subclass without SF_COMPONENT inherits its base's
  // answer, which need not hold for it.
  const ComponentPasses declared = component->OverriddenPasses();
  component->passMask = declared.type && *declared.type == typeid(*component) ? declared.mask : uint8_t{kEveryPass};
  for (size_t pass = 0; pass < kComponentPassCount; ++pass) {
    if (!(component->passMask & (1u << pass))) continue;
    component->passSlots[pass] = passLists[pass].size();
    passLists[pass].push_back(component);
  }
}

Engine::TypeListing& Engine::ListingOf(const std::type_info& type, bool (*isOfType)(const Component*)) {
  for (TypeListing& listing : typeListings)
    if (*listing.type == type) return listing;
  TypeListing& listing = typeListings.emplace_back();
  listing.type = &type;
  listing.isOfType = isOfType;
  for (GameObject* g : objectList) {
    if (!g) continue;
    for (size_t i = 1; i < g->componentList.size(); ++i) {
      Component* c = g->componentList[i].get();
      if (!isOfType(c)) continue;
      listing.components.push_back(c);
      c->isTypeListed = true;
    }
  }
  return listing;
}

void Engine::Delist(Component* component) {
  if (!component->isTypeListed) return;
  component->isTypeListed = false;
  for (TypeListing& listing : typeListings) std::erase(listing.components, component);
}

void Engine::Unlist(Component* component) {
  for (size_t pass = 0; pass < kComponentPassCount; ++pass) {
    if (!(component->passMask & (1u << pass))) continue;
    std::vector<Component*>& list = passLists[pass];
    const size_t slot = component->passSlots[pass];
    // Cleared rather than erased: RunBehaviours may be in the middle of this list, and erasing
    // would shift the other components away from their recorded slots.
    if (slot < list.size() && list[slot] == component) list[slot] = nullptr;
  }
  component->passMask = 0;
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->isDestroyQueued) return;
  std::vector<Ref<GameObject>> subtree;
  CollectSubtree(object, subtree);
  // Marking the whole subtree turns a later Destroy of a child into a no-op. Only the top object
  // is queued, since DestroyNow takes its descendants along.
  for (auto& g : subtree) g->isDestroyQueued = true;
  destroyQueue.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->isDestroyQueued) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Warning("A Transform cannot be destroyed on its own ({})", component->name());
    return;
  }
  component->isDestroyQueued = true;
  componentDestroyQueue.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, because DestroySceneNow looks at the scene of root objects only.
  MoveToScene(object->transform()->root()->gameObject(), kPersistentScene);
}

void Engine::MoveToScene(GameObject* root, SceneId scene) {
  if (!root || root->transform()->parent()) return;
  root->sceneId = scene;
}

// ---- activation ------------------------------------------------------------------------

void Engine::RefreshActive(GameObject* object) {
  ++treeChanges;
  Transform* parent = object->transformPtr->parent();
  const bool should = object->isActiveSelf && (!parent || parent->gameObject()->isActiveInHierarchy);
  // No change here means none for the children either, so the walk ends.
  if (should == object->isActiveInHierarchy) return;
  object->isActiveInHierarchy = should;
  // A callback below may destroy the object; this handle tells whether its members can still be
  // read.
  Ref<GameObject> self = object;
  // The size is read again on each turn because a callback may add components.
  for (size_t i = 1; i < object->componentList.size(); ++i) {
    if (object->isActiveInHierarchy != should) return;  // a callback flipped it back
    RefreshComponent(object->componentList[i].get());
    if (!self) return;
  }
  // A copy, since callbacks may reparent or destroy children. Those that have moved elsewhere are
  // skipped.
  std::vector<Ref<Transform>> kids(object->transformPtr->children.begin(), object->transformPtr->children.end());
  for (auto& kid : kids) {
    if (!self || object->isActiveInHierarchy != should) return;
    if (kid && kid->parent() == object->transformPtr) RefreshActive(kid->gameObject());
  }
}

void Engine::RefreshComponent(Component* c) {
  GameObject* object = c->owner;
  if (object->isActiveInHierarchy && !c->isAwake) {
    // Set before the call, so a nested refresh from inside Awake does not deliver it twice. The
    // component's own switch is not asked: a disabled component on an active object still wakes.
    c->isAwake = true;
    c->Awake();
  }
  // Worked out after Awake, which may have switched the component or its object off.
  const bool should = c->isEnabledSelf && object->isActiveInHierarchy && !c->isDestroyQueued;
  if (should && !c->isOnEnableDelivered) {
    ++treeChanges;
    c->isOnEnableDelivered = true;
    c->OnEnable();
    // Start waits in the queue for FlushStarts, and the flag keeps repeated enabling from queuing
    // it twice.
    if (!c->isStarted && !c->isStartQueued) {
      c->isStartQueued = true;
      startQueue.push_back(c);
    }
  } else if (!should && c->isOnEnableDelivered) {
    ++treeChanges;
    c->isOnEnableDelivered = false;
    c->OnDisable();
  }
  // Switching off only the component leaves its routines running; an inactive object stops them.
  if (!object->isActiveInHierarchy) scheduler.StopAll(c);
}

// ---- scenes ----------------------------------------------------------------------------

SceneId Engine::BeginScene(std::string name) {
  activeSceneId = nextSceneId++;
  activeSceneLabel = std::move(name);
  return activeSceneId;
}

void Engine::DestroySceneNow(SceneId scene) {
  // Collected first because DestroyNow runs callbacks that may add objects to the list being read.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* g : objectList)
    if (g && !g->transform()->parent() && g->sceneId == scene) roots.push_back(g);
  for (auto& r : roots)
    if (r) DestroyNow(r.Get());
}

// ---- destruction -----------------------------------------------------------------------

void Engine::FlushDestroyed() {
  // OnDisable and OnDestroy may queue more, which the next round takes. The limit ends a chain
  // that keeps feeding itself, and the rest waits for the next flush.
  for (int guard = 0; guard < 64 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++guard) {
    // Moved out, so that callbacks add to a fresh queue and not to the one being walked.
    auto components = std::move(componentDestroyQueue);
    componentDestroyQueue.clear();
    for (auto& c : components)
      if (c) DestroyComponentNow(c.Get());
    auto objects = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& g : objects)
      if (g) DestroyNow(g.Get());
  }
}

void Engine::DestroyNow(GameObject* object) {
  std::vector<Ref<GameObject>> subtree;
  CollectSubtree(object, subtree);
  for (auto& g : subtree) g->isDestroyQueued = true;

  // Disable everything that is enabled, then deliver OnDestroy to what woke.
  for (auto& g : subtree) {
    if (!g) continue;
    g->isActiveInHierarchy = false;
    for (size_t i = 1; g && i < g->componentList.size(); ++i) {
      Component* c = g->componentList[i].get();
      scheduler.StopAll(c);
      if (c->isOnEnableDelivered) {
        c->isOnEnableDelivered = false;
        c->OnDisable();
      }
    }
  }
  for (auto& g : subtree) {
    for (size_t i = 1; g && i < g->componentList.size(); ++i) {
      Component* c = g->componentList[i].get();
      if (c->isAwake) {
        c->isAwake = false;
        c->OnDestroy();
      }
    }
  }

  if (!object->isAlive()) return;
  if (Transform* parent = object->transformPtr->parentPtr) std::erase(parent->children, object->transformPtr);
  object->transformPtr->parentPtr = nullptr;
  std::vector<GameObject*> doomed{object};
  for (size_t i = 0; i < doomed.size(); ++i)
    for (Transform* kid : doomed[i]->transformPtr->children) doomed.push_back(kid->gameObject());
  for (GameObject* g : doomed) {
    for (auto& c : g->componentList) {
      scheduler.StopAll(c.get());
      Unlist(c.get());
      Delist(c.get());
      c->InvalidateHandle();
    }
    g->InvalidateHandle();
    objectList[g->objectSlot] = nullptr;
    --liveObjectCount;
  }
  for (GameObject* g : doomed) delete g;
  isCompactNeeded = true;
  ++treeChanges;
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* object = c->owner;
  scheduler.StopAll(c);
  if (c->isOnEnableDelivered) {
    c->isOnEnableDelivered = false;
    c->OnDisable();
  }
  if (c->isAwake) {
    c->isAwake = false;
    c->OnDestroy();
  }
  if (!c->isAlive()) return;
  Unlist(c);
  Delist(c);
  c->InvalidateHandle();
  auto& list = object->componentList;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  isCompactNeeded = true;
  ++treeChanges;
}

void Engine::CompactLists() {
  if (!isCompactNeeded) return;
  isCompactNeeded = false;
  std::erase(objectList, nullptr);
  // Closing gaps shifts entries: in [A, null, C] the slot of C goes from 2 to 1. A stale slot
  // would make a later destruction clear the wrong entry.
  for (size_t i = 0; i < objectList.size(); ++i) objectList[i]->objectSlot = i;
  for (size_t pass = 0; pass < kComponentPassCount; ++pass) {
    std::vector<Component*>& list = passLists[pass];
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->passSlots[pass] = i;
  }
}

// ---- frames ----------------------------------------------------------------------------

void Engine::FlushStarts() {
  // A Start may enable further components, which start in the next round of the same frame, up to
  // the limit.
  for (int guard = 0; guard < 64 && !startQueue.empty(); ++guard) {
    auto batch = std::move(startQueue);
    startQueue.clear();
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      c->isStartQueued = false;
      // One disabled before its turn is dropped here; RefreshComponent queues it again when it is
      // next enabled.
      if (c->isOnEnableDelivered && !c->isStarted && !c->isDestroyQueued) {
        c->isStarted = true;
        c->Start();
      }
    }
  }
}

// Components added during the pass come after n and wait for their Start anyway.
void Engine::RunBehaviours(size_t pass, void (Component::*step)()) {
  const std::vector<Component*>& list = passLists[pass];
  // The length is fixed up front, and indexes stay valid if an addition makes the vector
  // reallocate.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->isOnEnableDelivered && c->isStarted) (c->*step)();
  }
}

void Engine::Frame(double seconds) {
  // Written as a negation so that NaN also falls back to the default, along with zero and negative
  // times.
  if (!(seconds > 0.0)) seconds = frameSeconds;
  ++frameIndex;
  Time::frameCount = frameIndex;
  // Constant frame times are multiplied out rather than summed, so time never drifts.
  if (seconds != steadySeconds) {
    steadySeconds = seconds;
    steadyBaseTime = Time::time;
    // The base is the frame before this one. After ten frames of 0.1 s time is 1.0; if frame 11
    // takes 0.2 s, it becomes 1.0 + 1 * 0.2 = 1.2.
    steadyBaseFrame = frameIndex - 1;
  }
  Time::time = steadyBaseTime + static_cast<double>(frameIndex - steadyBaseFrame) * seconds;
  Time::deltaTime = static_cast<float>(seconds);

  StepSystems(FramePhase::FrameStart, static_cast<float>(seconds));
  onInput();
  // Comes before every pass, because RunBehaviours skips components that have not started.
  FlushStarts();

  const double step = Time::fixedDeltaTime;
  int steps = 0;
  // With steps of 0.02 s and 60 frames a second, time 0.0167 runs no step, 0.0333 runs the one due
  // at 0.02 and 0.05 the one due at 0.04.
  while (static_cast<double>(fixedStepCount + 1) * step <= Time::time + kStepEpsilon) {
    if (++steps > kMaxFixedStepsPerFrame) {  // drop the backlog of a long stall
      // A first frame of 1 s owes 50 steps: 16 run, then the count jumps to 50 and the other 34
      // are skipped.
      fixedStepCount = static_cast<long long>((Time::time + kStepEpsilon) / step);
      break;
    }
    ++fixedStepCount;
    Time::fixedTime = static_cast<double>(fixedStepCount) * step;
    Time::inFixedStep = true;
    // Code that reads deltaTime inside a fixed step gets the step's length; the frame's value is
    // put back afterwards.
    Time::deltaTime = Time::fixedDeltaTime;
    RunBehaviours(kFixedUpdatePassIndex, &Component::FixedUpdate);
    StepSystems(FramePhase::FixedStep, Time::fixedDeltaTime);
    Time::inFixedStep = false;
    Time::deltaTime = static_cast<float>(seconds);
  }

  RunBehaviours(kUpdatePassIndex, &Component::Update);
  StepSystems(FramePhase::AfterUpdate, static_cast<float>(seconds));
  scheduler.ResumeFrame(frameIndex, Time::time);
  StepSystems(FramePhase::AfterRoutines, static_cast<float>(seconds));
  RunBehaviours(kLateUpdatePassIndex, &Component::LateUpdate);
  StepSystems(FramePhase::AfterLateUpdate, static_cast<float>(seconds));
  onRender();
  scheduler.ResumeEndOfFrame();
  // Objects passed to Destroy keep receiving their calls until this point, rendering included.
  FlushDestroyed();
  CompactLists();

  for (int guard = 0; guard < 8 && !endOfFrameActions.empty(); ++guard) {
    // Actions may add further actions; those run in the next round, after what this round
    // destroyed has been freed. Beyond eight rounds they wait for the next frame.
    auto actions = std::move(endOfFrameActions);
    endOfFrameActions.clear();
    for (auto& a : actions) a();
    FlushDestroyed();
    CompactLists();
  }
}

void Engine::StepSystems(FramePhase phase, float seconds) {
  // Systems that share a phase step in slot order, whatever order they were created in.
  for (size_t i = 0; i < kSystemSlotCount; ++i)
    if (systems[i] && PhaseOf(static_cast<SystemSlot>(i)) == phase) systems[i]->Step(seconds);
}

void Engine::SlotTaken(SystemSlot slot) {
  throw std::logic_error("Two engine systems name slot " + std::to_string(static_cast<int>(slot)) +
                         ": give each system a SystemSlot of its own");
}

void Engine::RunFrames(long long count) {
  // A quit request ends the loop between frames; the frame that made it runs to its end.
  for (long long i = 0; i < count && !isQuitAsked; ++i) Frame(frameSeconds);
}

void Engine::AtEndOfFrame(std::function<void()> action) { endOfFrameActions.push_back(std::move(action)); }

// ---- application -----------------------------------------------------------------------

namespace {
// Takes only components that are enabled on active objects. They are gathered as handles before
// any callback runs, since a callback may destroy others or change the object list.
std::vector<Ref<Component>> WokenComponents(const std::vector<GameObject*>& objects) {
  std::vector<Ref<Component>> out;
  for (GameObject* g : objects) {
    if (!g || !g->activeInHierarchy()) continue;
    for (size_t i = 1; i < g->components().size(); ++i)
      if (g->components()[i]->isActiveAndEnabled()) out.push_back(g->components()[i].get());
  }
  return out;
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
  for (auto& c : WokenComponents(objectList))
    if (c) c->OnApplicationPause(paused);
}

void Engine::QuitWithError(std::string reason) {
  isQuitAsked = true;
  // The first reason is kept; later errors do not replace it.
  if (quitErrorText.empty()) quitErrorText = reason.empty() ? "the run could not go on" : std::move(reason);
}

void Engine::DeliverQuit() {
  if (isQuitDelivered) return;
  // Set before the callbacks, so asking again from inside one does nothing.
  isQuitDelivered = true;
  for (auto& c : WokenComponents(objectList))
    if (c) c->OnApplicationQuit();
}

}  // namespace sf
