/*
 * Closes a screen in two stages: an optional animation, then deactivation and, for loaded screens,
 * the hand-back to the UI manager.
 */
#include "game/ui/BaseUI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/ui/AnimationPopupUI.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(BaseUI, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller));

void BaseUI::Init(BaseUI* owner) {
  // The owner is stored first so that an Init() override can already read controller.
  controller = owner;
  Init();
}

void BaseUI::Close() {
  if (mainView && isPlayAnimationClose) {
    // The animation ends later, so the callback checks through a Ref that the screen still exists.
    Ref<BaseUI> self(this);
    mainView->PlayAnimationClose([self] {
      if (BaseUI* ui = self.Get()) ui->FinishClose();
    });
    return;
  }
  FinishClose();
}

void BaseUI::FinishClose() {
  gameObject()->SetActive(false);
  if (isLoadFromResources) UIManager::Instance()->HideUI(this);
}

void BaseUI::Back() {
  if (isBackable) Close();
}

bool BaseUI::IsBackable() { return gameObject()->activeInHierarchy(); }

}  // namespace sf
