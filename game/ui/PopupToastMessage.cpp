/*
 * Shows a short text by restarting its object, and clears the text when the clip reports its end.
 * The end travels from the animation event through ToastMsgAnimation to PopupToastMessage, which
 * leaves its object active and only empties the text.
 */
#include "game/ui/PopupToastMessage.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/ToastMsgAnimation.h"

namespace sf {

REGISTER_COMPONENT(PopupToastMessage, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources),
                   FIELD(isBackable), FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller),
                   FIELD(textContent));
REGISTER_COMPONENT(ToastMsgAnimation, FIELD(popupToastMsg));

void PopupToastMessage::Show(std::string_view content) {
  if (textContent) textContent->text = std::string(content);
  // Off and on again, so the animation starts from its beginning even mid-toast.
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
}

void PopupToastMessage::OnAnimationDone() {
  if (textContent) textContent->text.clear();
}

void ToastMsgAnimation::Awake() {
  // A reference already set is kept; the parent is searched only when it is empty.
  if (popupToastMsg) return;
  if (GameObject* parent = transform()->parentObject()) popupToastMsg = parent->GetComponent<PopupToastMessage>();
}

void ToastMsgAnimation::OnAnimationEvent(std::string_view eventName) {
  // Clip events with other names are ignored.
  if (eventName == "OnAnimationDone") OnAnimationDone();
}

void ToastMsgAnimation::OnAnimationDone() {
  if (popupToastMsg) popupToastMsg->OnAnimationDone();
}

}  // namespace sf
