/*
 * Builds listeners from function objects and free functions, names their owners, calls them and
 * compares them. A constructor fills a fresh Target through MakeTarget, adds the operation's type
 * and key, and stores it as shared const data last, so copies can share it. Invoke and the
 * equality test both rely on what was recorded there.
 */
#include "game/core/EventListener.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace sf {

namespace {
// Each listener made from a function object gets its own serial as its operation.
uint64_t NextSerial() {
  // Atomic, so two threads cannot draw the same serial; the first one handed out is 1.
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}
}  // namespace

std::shared_ptr<EventListener::Target> EventListener::MakeTarget(Object* owner, Callback callback) {
  auto t = std::make_shared<Target>();
  t->callback = std::move(callback);
  if (owner) {
    t->owner = owner;
    // The id outlasts the owner: a non-zero id with an empty reference tells a destroyed owner
    // from no owner at all.
    t->ownerId = owner->GetInstanceID();
  }
  return t;
}

EventListener::EventListener(Object* owner, Callback callback) {
  if (!callback) return;
  auto t = MakeTarget(owner, std::move(callback));
  t->operationType = &typeid(Callback);
  t->operationKey = KeyOf(NextSerial());
  target = std::move(t);
}

EventListener::EventListener(void (*function)(Component*, const std::any&)) {
  if (!function) return;
  auto t = MakeTarget(nullptr, function);
  t->operationType = &typeid(function);
  t->operationKey = KeyOf(function);
  target = std::move(t);
}

std::string EventListener::OwnerName() const {
  if (!HasOwner()) return "none";
  Object* o = owner();
  if (!o) return "destroyed object";
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->name + " (" + std::string(c->TypeName()) + ")";
  if (auto* g = dynamic_cast<GameObject*>(o)) return g->name;
  return "object " + std::to_string(o->GetInstanceID());
}

void EventListener::Invoke(Component* sender, const std::any& param) const {
  if (IsEmpty()) throw std::logic_error("the listener is empty");
  if (IsOwnerDestroyed()) throw std::logic_error("the listener's owner has been destroyed");
  target->callback(sender, param);
}

bool operator==(const EventListener& a, const EventListener& b) {
  if (a.target == b.target) return true;
  if (!a.target || !b.target) return false;
  const auto& x = *a.target;
  const auto& y = *b.target;
  // Owners are compared by id rather than by reference, so listeners can still be matched after
  // their owner is destroyed.
  return x.ownerId == y.ownerId && x.operationType && y.operationType && *x.operationType == *y.operationType &&
         x.operationKey == y.operationKey;
}

}  // namespace sf
