#include "game/core/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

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
  if (s_instance.Get() != this) return;
  Log::Info("Destroy EventDispatcher");
  s_instance.Reset();
}

// ---- listeners ---------------------------------------------------------------------------

void EventDispatcher::RegisterListener(EventID eventID, EventListener callback) {
  if (callback.IsEmpty())
    throw std::invalid_argument("AddListener, event " + EnumToString(eventID) + ", callback = null !!");
  if (eventID == EventID::None) throw std::invalid_argument("RegisterListener, event = None !!");
  auto& list = _listenersDict[eventID];
  if (!list) list = std::make_shared<ListenerList>();
  list->push_back(std::move(callback));
}

void EventDispatcher::PostEvent(EventID eventID, Component* sender, const std::any& param) {
  if (eventID == EventID::None) throw std::invalid_argument("PostEvent, event = None !!");
  if (!sender) throw std::invalid_argument("PostEvent, event " + EnumToString(eventID) + ", sender = null !!");
  auto entry = _listenersDict.find(eventID);
  if (entry == _listenersDict.end()) {
    Log::Debug("PostEvent, event : {}, no listener for this event", EnumToString(eventID));
    return;
  }
  std::shared_ptr<ListenerList> list = entry->second;  // walk this list whatever happens
  const std::shared_ptr<ObjectHandle> self = handle();  // a listener may free this bus
  long n = static_cast<long>(list->size());            // listeners appended now wait
  for (long i = 0; i < n && i < static_cast<long>(list->size()); ++i) {
    EventListener listener = (*list)[i];  // the call may remove it from the list
    try {
      listener.Invoke(sender, param);
    } catch (...) {
      const std::string message = Describe(std::current_exception());
      Log::Error("Error when PostEvent : {}, message : {}", EnumToString(eventID), message);
      Log::Error("Remove listener at {} that cause the exception, message: {}", listener.OwnerName(), message);
      if (!self->object) continue;  // the bus went with its scene: its lists are gone
      // Remove that very registration: normally still at i, unless the failing call
      // itself moved things around before throwing.
      long at = -1;
      if (i < static_cast<long>(list->size()) && (*list)[i].IsSameHandle(listener)) {
        at = i;
      } else {
        for (long j = 0; j < static_cast<long>(list->size()); ++j)
          if ((*list)[j].IsSameHandle(listener)) {
            at = j;
            break;
          }
      }
      if (at < 0) continue;
      list->erase(list->begin() + at);
      if (list->empty()) {
        auto still = _listenersDict.find(eventID);
        if (still != _listenersDict.end() && still->second == list) _listenersDict.erase(still);
      }
      if (at < n) --n;
      if (at <= i) --i;
    }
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
  auto it = std::find(list.begin(), list.end(), callback);
  if (it == list.end()) return;
  list.erase(it);
  if (list.empty()) _listenersDict.erase(entry);
}

void EventDispatcher::RemoveRedundancies() {
  for (auto& [eventID, list] : _listenersDict)
    for (long i = static_cast<long>(list->size()) - 1; i >= 0; --i) {
      const EventListener& listener = (*list)[i];
      if (listener.IsEmpty() || listener.IsOwnerDestroyed()) list->erase(list->begin() + i);
    }
  std::erase_if(_listenersDict, [](const auto& entry) { return entry.second->empty(); });
}

void EventDispatcher::ClearAllListener() { _listenersDict.clear(); }

}  // namespace sf
