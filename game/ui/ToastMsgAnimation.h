#pragma once
// ToastMsgAnimation: sits beside the toast's Animator and passes the end of its clip
// (the event "OnAnimationDone") to the toast on the parent object.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class PopupToastMessage;

class ToastMsgAnimation : public Component {
public:
  SF_COMPONENT(ToastMsgAnimation)

  Ref<PopupToastMessage> popupToastMsg;  // found on the parent object when it wakes

  void Awake() override;
  void OnAnimationEvent(std::string_view eventName) override;
  void OnAnimationDone();
};

}  // namespace sf
