#pragma once
// EventDispatcher: the game's event bus. Synchronous: a post calls every listener of the
// event at once, in registration order. One live bus at a time, reached through
// Instance(), which makes one on first use; the bus belongs to the scene it was made in,
// so after a map change the first use makes a fresh bus without listeners.
//
// Only the main thread may use it (no locks anywhere).

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EventID.h"
#include "game/core/EventListener.h"

namespace sf {

class EventDispatcher : public Component {
public:
  SF_COMPONENT(EventDispatcher)

  // The live bus, or empty.
  static inline Ref<EventDispatcher> s_instance;

  // ---- the bus -------------------------------------------------------------------------
  // The live bus; made (on a new object "Singleton EventDispatcher") when there is none.
  static EventDispatcher* Instance();
  // True when no live bus exists; never makes one.
  static bool IsNull() { return !s_instance; }

  // ---- listeners -----------------------------------------------------------------------
  // Appends the listener to the event's list; no duplicate check (twice means called
  // twice). Throws std::invalid_argument for an empty listener or EventID::None.
  void RegisterListener(EventID eventID, EventListener callback);
  // Calls the event's listeners with (sender, param): every listener registered when
  // the post starts and still registered when its turn comes is called once, whatever
  // the ones before it add or remove (themselves included). Listeners added during the
  // post are first called by the next one. A listener that throws is removed and the
  // post goes on; the error never reaches the caller. Throws std::invalid_argument for
  // EventID::None or an empty sender.
  void PostEvent(EventID eventID, Component* sender, const std::any& param = {});
  // Removes the first registration equal to the listener, if any. Throws
  // std::invalid_argument for an empty listener or EventID::None.
  void RemoveListener(EventID eventID, const EventListener& callback);
  // Drops every listener whose owner has been destroyed.
  void RemoveRedundancies();
  void ClearAllListener();
  // Number of events that have listeners (not the number of listeners).
  int ListenerCount() const { return static_cast<int>(_listenersDict.size()); }

  // ---- lifecycle -----------------------------------------------------------------------
  void Awake() override;
  void OnDestroy() override;

private:
  // One post walking a list: the next index to call and the end of the listeners that
  // were registered when it started. Every removal from the list moves both.
  struct Walk {
    long next = 0;
    long end = 0;
    bool isCurrentGone = false;  // the listener being called has left the list
  };
  struct ListenerList {
    std::vector<EventListener> listeners;
    std::vector<Walk*> walks;  // posts walking this list now, innermost last
  };
  // Removes listeners[at] and keeps every walk of the list on its next listener.
  static void EraseAt(ListenerList& list, long at);
  // Empties the list; its walks end.
  static void EraseAll(ListenerList& list);

  // Lists are shared so that a post keeps walking its list even when a listener empties
  // it (and its entry goes) or clears the whole bus.
  std::map<EventID, std::shared_ptr<ListenerList>> _listenersDict;
};

}  // namespace sf
