#include "game/presentation/ColliderAutoSetTrigger.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayerBaseController.h"
#include "game/core/Yielder.h"

namespace sf {

REGISTER_COMPONENT(ColliderAutoSetTrigger, FIELD(goEnters));

void ColliderAutoSetTrigger::OnEnable() { ieCheck.Start(this, CheckLater()); }

Routine ColliderAutoSetTrigger::CheckLater() {
  co_await EndOfFrame();
  co_await Yielder::Get(1.0f);
  Check();
}

void ColliderAutoSetTrigger::OnTriggerEnter(Collider& other) {
  PlayerBaseController* character = other.GetComponentInParent<PlayerBaseController>();
  if (!character) return;
  GameObject* go = character->gameObject();
  if (std::find(goEnters.begin(), goEnters.end(), go) == goEnters.end()) goEnters.emplace_back(go);
}

void ColliderAutoSetTrigger::OnTriggerExit(Collider& other) {
  PlayerBaseController* character = other.GetComponentInParent<PlayerBaseController>();
  if (!character) return;
  const auto at = std::find(goEnters.begin(), goEnters.end(), character->gameObject());
  if (at == goEnters.end()) return;
  goEnters.erase(at);
  Check();
}

void ColliderAutoSetTrigger::Check() {
  std::erase_if(goEnters, [](const Ref<GameObject>& g) { return !g || !g->activeInHierarchy(); });
  if (!goEnters.empty()) return;
  goEnters.clear();
  Collider* collider = GetComponent<Collider>();
  if (!collider || !collider->isTrigger) return;
  collider->isTrigger = false;
  collider->Rebuild();
}

}  // namespace sf
