/*
 * Delivers posts to listeners held in one shared list per event, while letting those listeners
 * change the lists mid-call. PostEvent puts a Walk on the list, and removals go through EraseAt or
 * EraseAll, which correct the indices of the walks under way. The post holds the list and the
 * bus's handle, so a listener may empty the list or destroy the bus. An event whose last listener
 * is removed also loses its map entry. Instance, Awake and OnDestroy together keep s_instance on
 * the one live bus.
 */
#include "game/core/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

// Rethrows to recover the message; an exception not derived from std::exception has none to offer.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// ---- the bus -----------------------------------------------------------------------------

EventDispatcher* EventDispatcher::Instance() {
  if (s_instance) return s_instance.Get();
  // No search for a bus in the scene: a pre-placed one has registered itself on waking.
  GameObject* go = GameObject::Create("New Game Object");
  auto* bus = go->AddComponent<EventDispatcher>();  // wakes at once and registers
  s_instance = bus;
  go->name = "Singleton EventDispatcher";
  return bus;
}

void EventDispatcher::Awake() {
  if (s_instance && s_instance.Get() != this) {
    Log::Warning("An instance of EventDispatcher already exist : <{}>, So destroy this instance : <{}>!!",
                 s_instance->name(), name());
    Engine::Current().Destroy(gameObject());
    return;
  }
  s_instance = this;
}

void EventDispatcher::OnDestroy() {
  // A duplicate that Awake rejected is destroyed too and must not clear the reference to the live
  // bus.
  if (s_instance.Get() != this) return;
  Log::Info("Destroy EventDispatcher");
  s_instance.Reset();
}

// ---- listeners ---------------------------------------------------------------------------

void EventDispatcher::RegisterListener(EventID eventID, EventListener callback) {
  if (callback.IsEmpty())
    throw std::invalid_argument("AddListener, event " + EnumToString(eventID) + ", callback = null !!");
  if (eventID == EventID::None) throw std::invalid_argument("RegisterListener, event = None !!");
  // Reached only after both checks, so a rejected call leaves no empty entry for ListenerCount to
  // count.
  auto& list = _listenersDict[eventID];
  if (!list) list = std::make_shared<ListenerList>();
  list->listeners.push_back(std::move(callback));
}

void EventDispatcher::PostEvent(EventID eventID, Component* sender, const std::any& param) {
  if (eventID == EventID::None) throw std::invalid_argument("PostEvent, event = None !!");
  if (!sender) throw std::invalid_argument("PostEvent, event " + EnumToString(eventID) + ", sender = null !!");
  auto entry = _listenersDict.find(eventID);
  if (entry == _listenersDict.end()) {
    Log::Debug("PostEvent, event : {}, no listener for this event", EnumToString(eventID));
    return;
  }
  const std::shared_ptr<ListenerList> list = entry->second;  // walk this list whatever happens
  const std::shared_ptr<ObjectHandle> self = handle();        // a listener may free this bus
  Walk walk;
  walk.end = static_cast<long>(list->listeners.size());  // listeners appended now wait
  list->walks.push_back(&walk);
  // Takes the walk off on each way out, including the early return when the bus is gone. Nested
  // posts finish first, so the last pointer is this post's own.
  struct Leave {
    ListenerList& list;
    ~Leave() { list.walks.pop_back(); }
  } leave{*list};

  while (walk.next < walk.end) {
    EventListener listener = list->listeners[static_cast<size_t>(walk.next)];  // the call may remove it
    // Advanced before the call, so the running listener sits at next - 1, the index EraseAt
    // compares with.
    ++walk.next;
    walk.isCurrentGone = false;
    try {
      listener.Invoke(sender, param);
    } catch (...) {
      const std::string message = Describe(std::current_exception());
      Log::Error("Error when PostEvent : {}, message : {}", EnumToString(eventID), message);
      Log::Error("Remove listener at {} that cause the exception, message: {}", listener.OwnerName(), message);
      // Remove that very registration, unless the failing call already took it off.
      if (self->object && !walk.isCurrentGone) {
        EraseAt(*list, walk.next - 1);
        if (list->listeners.empty()) {
          // Looked up again because listeners may have dropped this entry or registered into a new
          // list since the post began.
          auto still = _listenersDict.find(eventID);
          if (still != _listenersDict.end() && still->second == list) _listenersDict.erase(still);
        }
      }
    }
    if (!self->object) return;  // the bus went with its scene: nobody is registered any more
  }
}

void EventDispatcher::RemoveListener(EventID eventID, const EventListener& callback) {
  if (callback.IsEmpty())
    throw std::invalid_argument("RemoveListener, event " + EnumToString(eventID) + ", callback = null !!");
  if (eventID == EventID::None) throw std::invalid_argument("RemoveListener, event = None !!");
  auto entry = _listenersDict.find(eventID);
  if (entry == _listenersDict.end()) {
    Log::Debug("RemoveListener, event : {}, no listener found", EnumToString(eventID));
    return;
  }
  ListenerList& list = *entry->second;
  auto it = std::find(list.listeners.begin(), list.listeners.end(), callback);
  if (it == list.listeners.end()) return;
  EraseAt(list, it - list.listeners.begin());
  if (list.listeners.empty()) _listenersDict.erase(entry);
}

void EventDispatcher::RemoveRedundancies() {
  // Goes backwards so that an erase shifts only listeners already checked; empty lists go
  // afterwards, as the map must not lose entries under its own loop.
  for (auto& [eventID, list] : _listenersDict)
    for (long i = static_cast<long>(list->listeners.size()) - 1; i >= 0; --i) {
      const EventListener& listener = list->listeners[static_cast<size_t>(i)];
      if (listener.IsEmpty() || listener.IsOwnerDestroyed()) EraseAt(*list, i);
    }
  std::erase_if(_listenersDict, [](const auto& entry) { return entry.second->listeners.empty(); });
}

void EventDispatcher::ClearAllListener() {
  // Clearing the map alone would not stop a running post, which holds its own share of the list.
  for (auto& [eventID, list] : _listenersDict) EraseAll(*list);
  _listenersDict.clear();
}

void EventDispatcher::EraseAt(ListenerList& list, long at) {
  list.listeners.erase(list.listeners.begin() + at);
  // With next 2 and end 5, index 1 is being called: removing it gives next 1 and end 4, removing
  // index 3 gives next 2 and end 4, and removing index 5, added during the post, changes neither.
  // The first test must come before next moves.
  for (Walk* walk : list.walks) {
    if (at == walk->next - 1) walk->isCurrentGone = true;
    if (at < walk->next) --walk->next;  // called already, or being called: one fewer before
    if (at < walk->end) --walk->end;    // one fewer left to call
  }
}

void EventDispatcher::EraseAll(ListenerList& list) {
  list.listeners.clear();
  for (Walk* walk : list.walks) {
    walk->isCurrentGone = true;
    walk->next = walk->end = 0;
  }
}

}  // namespace sf
