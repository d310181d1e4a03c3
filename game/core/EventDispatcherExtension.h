#pragma once
// EventDispatcherExtension: shorthands any component uses to reach the live bus.
//
//   EventDispatcherExtension::RegisterListener(this, EventID::UPDATE_MONEY,
//                                              EventListener(this, &UIHome::OnMoneyChanged));
//   EventDispatcherExtension::PostEvent(this, EventID::ACTIVE_PHONE_CAR);

#include <any>

#include "game/core/EventDispatcher.h"

namespace sf {

class EventDispatcherExtension {
public:
  // Registers on the live bus (made if needed); the sender only names the caller.
  static void RegisterListener(Component* /*sender*/, EventID eventID, EventListener callback) {
    EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
  }
  // Posts on the live bus with this sender and parameter (empty when left out).
  static void PostEvent(Component* sender, EventID eventID, const std::any& param = {}) {
    EventDispatcher::Instance()->PostEvent(eventID, sender, param);
  }
};

}  // namespace sf
