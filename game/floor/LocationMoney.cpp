#include "game/floor/LocationMoney.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/TutorialHooks.h"
#include "game/floor/ItemBase.h"
#include "game/services/VibrationController.h"

namespace sf {

REGISTER_COMPONENT(LocationMoney, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(itemMoney));

namespace {
constexpr float kMoneyFlightSeconds = 0.2f;
}  // namespace

void LocationMoney::Start() {
  if (!autoRotate && itemMoney) autoRotate = itemMoney->GetComponentInChildren<Animator>();
  if (!autoRotate) autoRotate = GetComponentInChildren<Animator>();
}

void LocationMoney::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(GameConfig::TAG_PLAYER)) return;
  ItemBase* item = itemMoney.Get();
  if (!item || item->isMoving) return;  // already on its way
  if (Animator* spin = autoRotate.Get()) spin->Stop();
  if (VibrationController* v = VibrationController::Live()) v->VibrateOne();
  Transform* parent = item->transform()->parent();
  Transform* space = parent ? parent->parent() : nullptr;
  const glm::vec3 to = other.transform()->position() + glm::vec3(0, 1, 0);
  const glm::vec3 local = space ? space->InverseTransformPoint(to) : to;
  Ref<LocationMoney> self(this);
  Ref<ItemBase> ref(item);
  item->MoveNormal(space, item->transform()->position(), local, glm::vec3(0.0f), kMoneyFlightSeconds,
                   [self, ref] {
                     if (!self) return;
                     if (ref) ref->transform()->SetParent(self->transform(), false);
                     self->gameObject()->SetActive(false);
                     GameData::Instance()->UpdateMoney(kValue);
                     TutorialHooks::moneyCollected(self->gameObject());
                   },
                   Ease::InSine);
}

}  // namespace sf
