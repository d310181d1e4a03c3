#pragma once
// Engine: owns every live game object, delivers the lifecycle and runs the frame.
//
// One frame, in this order:
//   input hook -> pending Start calls -> fixed steps (0.02 s each, as many as game time
//   needs, each followed by the physics hook) -> Update -> routines due this frame ->
//   tweens and delayed calls -> animators (and their clip-end events) -> LateUpdate -> render hook -> end-of-frame routines ->
//   deferred destruction -> end-of-frame actions (scene loads).
//
// Game time is the frame count times the frame time in the headless runtime, so it
// never drifts. One engine is current at a time (tests make one per case).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace sf {

class TweenManager;
class AnimationSystem;

class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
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
  // Live objects in creation order (including inactive ones and those being destroyed).
  const std::vector<GameObject*>& objects() const { return objectList; }
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // ---- scenes --------------------------------------------------------------------------
  SceneId activeScene() const { return activeSceneId; }
  const std::string& activeSceneName() const { return activeSceneLabel; }
  // Starts a new, empty active scene; new root objects go into it.
  SceneId BeginScene(std::string name);
  // Destroys every object of the scene now, with their OnDisable/OnDestroy.
  void DestroySceneNow(SceneId scene);

  // ---- frames --------------------------------------------------------------------------
  // Runs one frame that advances game time by the given seconds (> 0).
  void Frame(double seconds);
  // Headless: runs frames of the fixed frame time, ending early once quit is requested.
  void RunFrames(long long count);
  double frameSeconds = 1.0 / 60.0;  // headless frame time, seconds, > 0
  // Runs the action at the very end of the current frame (after destruction).
  void AtEndOfFrame(std::function<void()> action);

  // Platform hooks (windowed runtime, physics): set by the layer that owns them.
  std::function<void()> onInput;
  std::function<void(float)> onPhysicsStep;  // seconds
  std::function<void()> onRender;

  // ---- application ---------------------------------------------------------------------
  void SendApplicationPause(bool paused);
  // Asks the loop to stop after this frame; OnApplicationQuit is delivered by Shutdown.
  void RequestQuit() { isQuitRequested = true; }
  bool quitRequested() const { return isQuitRequested; }
  // Ends the run because it cannot go on (a start that cannot reach anything playable):
  // quit is requested as above and the first reason given is kept for the program to
  // say, which then exits with a failure.
  void QuitWithError(std::string reason);
  const std::string& quitError() const { return quitErrorText; }
  // Delivers OnApplicationQuit to every woken component (once).
  void DeliverQuit();

  RoutineScheduler& routines() { return scheduler; }
  TweenManager& tweens() { return *tweenManager; }
  AnimationSystem& animation() { return *animationSystem; }

private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void Register(GameObject* object);
  void RegisterComponent(Component* component);
  void RefreshActive(GameObject* object);
  void RefreshComponent(Component* component);
  void FlushStarts();
  void RunBehaviours(void (Component::*step)());
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void CompactLists();

  std::vector<GameObject*> objectList;       // owning; freed by DestroyNow
  std::vector<Component*> behaviourList;     // every non-Transform component, creation order
  std::vector<Ref<Component>> startQueue;
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<std::function<void()>> endOfFrameActions;
  bool isCompactNeeded = false;
  bool isQuitRequested = false;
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
  std::unique_ptr<TweenManager> tweenManager;
  std::unique_ptr<AnimationSystem> animationSystem;
};

// ---- shorthands used by game code ------------------------------------------------------
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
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
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* g : objectList) {
    if (!g || g->isDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
    for (T* t : g->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace sf
