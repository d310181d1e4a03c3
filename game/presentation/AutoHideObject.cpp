#include "game/presentation/AutoHideObject.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/Yielder.h"

namespace sf {

REGISTER_COMPONENT(AutoHideObject, FIELD(timeAutoHide, Between(0, 3600)));

void AutoHideObject::OnEnable() { ieHide.Start(this, HideLater()); }

Routine AutoHideObject::HideLater() {
  co_await Yielder::Get(timeAutoHide);
  gameObject()->SetActive(false);
}

}  // namespace sf
