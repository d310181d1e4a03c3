#pragma once
// Engine: owns every live game object and the systems of one run, delivers the
// lifecycle and runs the frame.
//
// One frame, in this order (the systems' places are the slots of EngineSystem.h):
//   input hook (the platform feeds Input) -> pending Start calls -> fixed steps (0.02 s
//   each, as many as game time needs: FixedUpdate, then the physics system) -> Update ->
//   the navigation system -> routines due this frame -> the tween system (tweens and
//   delayed calls) -> the animation system (animators, then their clip-end events) ->
//   LateUpdate -> the UI system (layout) and the audio system ->
//   render hook -> end-of-frame routines -> deferred destruction -> end-of-frame actions
//   (scene loads).
// The FixedUpdate, Update and LateUpdate passes each walk a list of their own, in the
// order the components were added, holding only components whose class overrides that
// call (Component.h). A component added during a pass waits for its Start; one destroyed
// during a pass is still walked until the end of the frame; one disabled is skipped.
//
// Systems: the engine owns an ordered, typed list of them, one per SystemSlot. Code
// reaches one by its type from the engine: engine.System<PhysicsWorld>() (made on first
// use), or engine.FindSystem<T>() (nullptr while none was made). Adding a system is one
// line in SystemSlot (EngineSystem.h) plus the class; nothing here changes.
//
// Per-run state: everything that lives for one run hangs off the current engine
// (Engine::Current(), one at a time; tests make one per case): objects, systems (Input
// and the UI among them), routines. Seams between parts are Hooks (Hook.h) owned by
// whoever connected them. Game time is the frame count times the frame time in the
// headless runtime, so it never drifts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <array>
#include <ranges>
#include <typeinfo>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Routine.h"

namespace sf {

class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run; calling it with none running is a programming error.
  static Engine& Current();
  // False before the first and after the last engine (teardown paths ask this first).
  static bool HasCurrent();

  // ---- objects -------------------------------------------------------------------------
  // A new object at the origin of its parent (or the active scene's root). Loaders
  // build inactive objects and activate them once the whole tree is wired.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
  // Marks the object and its children for destruction. Until the end of the frame they
  // live on as before (updates included); then they hear OnDisable and OnDestroy and
  // are freed, and every Ref to them reads empty.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // The object's root and everything under it survive scene changes.
  void DontDestroyOnLoad(GameObject* object);
  // Live objects in creation order (including inactive ones and those being destroyed);
  // the slots of objects freed this frame are skipped.
  auto objects() const {
    return objectList | std::views::filter([](const GameObject* g) { return g != nullptr; });
  }
  size_t objectCount() const { return liveObjectCount; }
  // Counts changes of the object tree: objects made, destroyed, re-parented, reordered
  // or (de)activated, components added, enabled or disabled. Caches of the tree (the UI
  // layout) compare it to know they are stale.
  uint64_t treeVersion() const { return treeChanges; }
  void MarkTreeChanged() { ++treeChanges; }
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The components of type T (or of a class derived from it) that are not yet freed, in
  // the order they were added, on active and inactive objects alike (callers check
  // isActiveAndEnabled). The first call for a T walks every object once; from then on
  // the engine keeps the list as components come and go, so asking costs nothing
  // however often pooled objects are moved or switched on. Do not add or free
  // components of type T while walking the view.
  template <class T> auto ComponentsOfType();

  // ---- scenes --------------------------------------------------------------------------
  SceneId activeScene() const { return activeSceneId; }
  const std::string& activeSceneName() const { return activeSceneLabel; }
  // Starts a new, empty active scene; new root objects go into it.
  SceneId BeginScene(std::string name);
  // Destroys every object of the scene now, with their OnDisable/OnDestroy.
  void DestroySceneNow(SceneId scene);
  // Moves a root object (and everything under it) into another scene, or into the
  // persistent set with kPersistentScene. A child follows its root and is not moved.
  void MoveToScene(GameObject* root, SceneId scene);

  // ---- frames --------------------------------------------------------------------------
  // Runs one frame that advances game time by the given seconds (> 0).
  void Frame(double seconds);
  // Headless: runs frames of the fixed frame time, ending early once quit is requested.
  void RunFrames(long long count);
  double frameSeconds = 1.0 / 60.0;  // headless frame time, seconds, > 0
  // Runs the action at the very end of the current frame (after destruction).
  void AtEndOfFrame(std::function<void()> action);

  // Platform hooks, connected by the windowed runtime for as long as it runs.
  Hook<void()> onInput;   // feeds this frame's events into Input
  Hook<void()> onRender;  // draws the frame

  // ---- systems -------------------------------------------------------------------------
  // The system of type T, made in its slot on first use.
  template <class T> T& System();
  // The system of type T, or nullptr while none was made.
  template <class T> T* FindSystem() const;

  // ---- application ---------------------------------------------------------------------
  void SendApplicationPause(bool paused);
  // Asks the loop to stop after this frame; OnApplicationQuit is delivered by Shutdown.
  void RequestQuit() { isQuitAsked = true; }
  bool isQuitRequested() const { return isQuitAsked; }
  // Ends the run because it cannot go on (a start that cannot reach anything playable):
  // quit is requested as above and the first reason given is kept for the program to
  // say, which then exits with a failure.
  void QuitWithError(std::string reason);
  const std::string& quitError() const { return quitErrorText; }
  // Delivers OnApplicationQuit to every woken component (once).
  void DeliverQuit();

  RoutineScheduler& routines() { return scheduler; }

private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void Register(GameObject* object);
  void RegisterComponent(Component* component);
  void RefreshActive(GameObject* object);
  void RefreshComponent(Component* component);
  void FlushStarts();
  void RunBehaviours(size_t pass, void (Component::*step)());
  void Unlist(Component* component);  // takes it off the pass lists
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void CompactLists();
  struct TypeListing {
    const std::type_info* type = nullptr;
    bool (*isOfType)(const Component*) = nullptr;
    std::vector<Component*> components;  // addition order
  };
  // The listing of a type, made (by walking every object) on first use.
  TypeListing& ListingOf(const std::type_info& type, bool (*isOfType)(const Component*));
  void Delist(Component* component);  // takes it off the lists by type
  void StepSystems(FramePhase phase, float seconds);
  [[noreturn]] static void SlotTaken(SystemSlot slot);

  std::vector<GameObject*> objectList;       // owning; freed by DestroyNow (null until compacted)
  size_t liveObjectCount = 0;                // non-null entries of objectList
  uint64_t treeChanges = 0;
  // Per pass (Update, FixedUpdate, LateUpdate: the bits of ComponentPass), the
  // components whose class overrides it, creation order (null until compacted).
  std::array<std::vector<Component*>, kComponentPassCount> passLists;
  std::vector<TypeListing> typeListings;  // one per type asked for by ComponentsOfType
  std::vector<Ref<Component>> startQueue;
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<std::function<void()>> endOfFrameActions;
  bool isCompactNeeded = false;
  bool isQuitAsked = false;
  bool isQuitDelivered = false;
  std::string quitErrorText;
  SceneId activeSceneId = 0;
  SceneId nextSceneId = 1;
  std::string activeSceneLabel;
  double steadySeconds = 0.0;   // frame time of the current run of equal frames
  double steadyBaseTime = 0.0;  // game time when that run began
  long long steadyBaseFrame = 0;
  long long fixedStepCount = 0;
  long long frameIndex = 0;
  RoutineScheduler scheduler;
  std::array<std::unique_ptr<EngineSystem>, kSystemSlotCount> systems;  // by slot, frame order
};

// ---- shorthands used by game code ------------------------------------------------------
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}

template <class T>
T& Engine::System() {
  static_assert(std::is_base_of_v<EngineSystem, T>, "a system derives from EngineSystem");
  auto& slot = systems[static_cast<size_t>(T::kSlot)];
  if (!slot) slot = std::make_unique<T>();
  if (typeid(*slot) != typeid(T)) SlotTaken(T::kSlot);  // two systems named one slot
  return static_cast<T&>(*slot);
}

template <class T>
T* Engine::FindSystem() const {
  static_assert(std::is_base_of_v<EngineSystem, T>, "a system derives from EngineSystem");
  EngineSystem* made = systems[static_cast<size_t>(T::kSlot)].get();
  return made && typeid(*made) == typeid(T) ? static_cast<T*>(made) : nullptr;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (GameObject* g : objectList) {
    if (!g || g->isDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
auto Engine::ComponentsOfType() {
  static_assert(std::is_base_of_v<Component, T>, "lists by type hold components");
  TypeListing& listing =
      ListingOf(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  return listing.components | std::views::transform([](Component* c) { return static_cast<T*>(c); });
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* g : objectList) {
    if (!g || g->isDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
    for (T* t : g->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace sf
