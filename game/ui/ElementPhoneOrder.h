#pragma once
// ElementPhoneOrder: one line of the phone-order screen: the goods' picture, how many
// of them are loaded out of how many the van ordered, and a progress fill.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/TaskShoping.h"

namespace sf {

class Image;
class Text;

class ElementPhoneOrder : public Component {
public:
  SF_COMPONENT(ElementPhoneOrder)

  Ref<Image> imgIconItem;   // the goods picture
  Ref<Text> txtQuantity;    // "3/10"
  Ref<Image> imgProcess;    // progress fill, 0..1
  bool isDone = false;      // received at least the quantity
  static constexpr std::string_view strProcessTemp = "{0}/{1}";

  // Shows the line with received items loaded. A line that orders nothing is done and full.
  void SetLayout(const TaskShoping& line, int received);
};

}  // namespace sf
