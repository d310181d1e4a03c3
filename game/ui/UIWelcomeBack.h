#pragma once
// UIWelcomeBack: the welcome-back screen ("ui_welcoms_back"), opened from the home
// screen's welcome button. One ElementProcessWelcomeBack per map of the design, in map
// order, made the first time it opens; every opening lays them out afresh.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class ElementProcessWelcomeBack;
class RectTransform;
class Text;

class UIWelcomeBack : public BaseUI {
public:
  SF_COMPONENT(UIWelcomeBack)

  Ref<Button> btClose;
  Ref<Text> txtMoney;
  Ref<RectTransform> transParent;  // holds the map rows
  TemplateRef element;             // the row template
  std::vector<Ref<ElementProcessWelcomeBack>> listElementWelcomeBack;
  bool isInit = false;
  float rowSpacing = 140;          // [Units: points] from one row's top to the next

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateUIMoney();
};

}  // namespace sf
