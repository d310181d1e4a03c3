#pragma once
// PopupToastMessage: the resident short message. Showing it restarts its authored
// appear-and-fade animation (on a child, with ToastMsgAnimation beside the Animator);
// when the animation ends the text is cleared.

#include <string_view>

#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Text;

class PopupToastMessage : public BaseUI {
public:
  SF_COMPONENT(PopupToastMessage)

  Ref<Text> textContent;

  void Show(std::string_view content);
  void OnAnimationDone();
};

}  // namespace sf
