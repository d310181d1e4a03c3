#pragma once
// ElementInfoBonus: the home screen's indicator of one running booster, counting its
// time down once a second and hiding itself when it runs out.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Text;
class UIHome;

class ElementInfoBonus : public Component {
public:
  SF_COMPONENT(ElementInfoBonus)

  Ref<Text> txtTimeRemain;
  Ref<UIHome> uiHome;
  int index = 0;                 // the booster type
  float timeRemain = 0;          // seconds
  bool isStartCount = false;
  float timeCountTemp = 0;       // seconds toward the next tick
  std::string strTimeFormat = "{0:00}m {1:00}s";

  void StartConuntRemain(float seconds);
  void Update() override;
  void OnDisable() override;

  // "05m 00s" for 300 seconds: minutes and seconds of the time span, hours dropped.
  static std::string FormatTime(float seconds);

private:
  void ShowTime();
};

}  // namespace sf
