#pragma once
// PopupNotice: the resident notice with a title, a text and up to three buttons. Yes,
// No and Close each run their callback, if any, and close the notice.

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class Text;

enum class PopupNoticeType : int32_t {
  Yes = 0,         // one button
  YesNo = 1,       // two buttons
  YesNoClose = 2,  // two buttons and a close button
};
template <>
struct EnumNames<PopupNoticeType> {
  static constexpr std::array<std::pair<PopupNoticeType, std::string_view>, 3> table{
      {{PopupNoticeType::Yes, "Yes"}, {PopupNoticeType::YesNo, "YesNo"}, {PopupNoticeType::YesNoClose, "YesNoClose"}}};
};

class PopupNotice : public BaseUI {
public:
  SF_COMPONENT(PopupNotice)

  using Action = std::function<void()>;

  Ref<Button> btClose;
  Ref<Text> textTitle;
  Ref<Text> textContent;
  Ref<Button> btnYes;
  Ref<Button> btnNo;
  Ref<Text> textYes;  // its parent object is the Yes button
  Ref<Text> textNo;   // its parent object is the No button
  Action yesCallback;
  Action noCallback;
  Action closeCallback;

  void Awake() override;  // connects the three buttons
  void Close() override;  // closes, then forgets the callbacks

  void Show(std::string_view content, PopupNoticeType popupType, bool backable, std::string_view title,
            std::string_view labelYes, std::string_view labelNo, Action yes, Action no, Action close);

private:
  void Answer(Action PopupNotice::*which);
};

}  // namespace sf
