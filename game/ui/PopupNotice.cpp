/*
 * Fills a notice popup and sends its three buttons down one shared answer path. Show stores the
 * texts, button visibility and callbacks before it activates the object; a press then reaches
 * Answer, which runs the matching callback and closes the popup. The callbacks last only until the
 * next Close, so a caller passes them anew with each Show.
 */
#include "game/ui/PopupNotice.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimationPopupUI.h"

namespace sf {

REGISTER_COMPONENT(PopupNotice, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources),
                   FIELD(isBackable), FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller),
                   FIELD(btClose), FIELD(textTitle), FIELD(textContent), FIELD(btnYes), FIELD(btnNo), FIELD(textYes),
                   FIELD(textNo));

namespace {
void SetText(const Ref<Text>& text, std::string_view value) {
  if (text) text->text = std::string(value);
}
// Reaches the whole button through its label, whose parent object is the button; a label without a
// parent is left alone.
void ShowParentOf(const Ref<Text>& label, bool isShown) {
  if (!label) return;
  if (GameObject* button = label->transform()->parentObject()) button->SetActive(isShown);
}
}  // namespace

void PopupNotice::Awake() {
  if (btnYes) btnYes->AddListener([this] { Answer(&PopupNotice::yesCallback); });
  if (btnNo) btnNo->AddListener([this] { Answer(&PopupNotice::noCallback); });
  if (btClose) btClose->AddListener([this] { Answer(&PopupNotice::closeCallback); });
}

// The member pointer lets one function serve all three buttons. An empty callback is skipped
// because calling an empty std::function throws.
void PopupNotice::Answer(Action PopupNotice::*which) {
  Action action = this->*which;  // a copy: the callback may show another notice
  if (action) action();
  Close();
}

void PopupNotice::Close() {
  BaseUI::Close();
  // Clearing the callbacks also releases whatever they captured.
  yesCallback = nullptr;
  noCallback = nullptr;
  closeCallback = nullptr;
}

void PopupNotice::Show(std::string_view content, PopupNoticeType popupType, bool backable, std::string_view title,
                       std::string_view labelYes, std::string_view labelNo, Action yes, Action no, Action close) {
  isBackable = backable;
  SetText(textContent, content);
  SetText(textTitle, title);
  SetText(textNo, labelNo);
  SetText(textYes, labelYes);
  ShowParentOf(textYes, true);
  // YesNo and YesNoClose both keep the No button; only Yes hides it.
  ShowParentOf(textNo, popupType != PopupNoticeType::Yes);
  if (btClose) btClose->gameObject()->SetActive(popupType == PopupNoticeType::YesNoClose);
  yesCallback = std::move(yes);
  noCallback = std::move(no);
  closeCallback = std::move(close);
  if (btnYes) btnYes->interactable = true;
  // A notice shown again while its close animation plays opens again instead.
  if (gameObject()->activeInHierarchy() && mainView) mainView->PlayAnimationOpen();
  gameObject()->SetActive(true);
}

}  // namespace sf
