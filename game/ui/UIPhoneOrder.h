#pragma once
// UIPhoneOrder: the phone-order screen ("ui_phone_order"). It shows the waiting van's
// order: one line a goods type with its picture, loaded / ordered and a progress fill,
// the pay, and the time the van has left. With every line loaded its Collect button pays
// the order and sends the van off; otherwise a greyed button stands in its place. It
// shows the van as it was when opened (the van opens it again when its last line is
// loaded) and closes itself when its countdown reaches 0 or the van goes.

#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "game/core/EventListener.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class ElementPhoneOrder;
class LocationCar;
class RectTransform;
class Text;

class UIPhoneOrder : public BaseUI {
public:
  SF_COMPONENT(UIPhoneOrder)

  Ref<Button> btClose;
  Ref<Button> btClose2;
  Ref<Text> txtTimeCountDown;
  TemplateRef prefabElement;              // the line template (carries an ElementPhoneOrder)
  Ref<RectTransform> transParent;         // container of the lines
  Ref<GameObject> objBtDisable;           // the greyed Collect, while the order is incomplete
  Ref<Button> btCollect;
  Ref<Text> txtReceive;                   // the pay
  std::vector<Ref<ElementPhoneOrder>> listElementPhoneCar;  // the lines, in order-line order
  int moneyCollect = 0;                   // paid on Collect
  Ref<LocationCar> locationCar;           // the van shown
  bool isCountDown = false;
  float timeCountTemp = 0;                // seconds toward the next tick
  float timeRemain = 0;                   // the screen's own countdown, whole seconds
  static constexpr std::string_view strTimeFormat = "{0:02}m {1:02}s";

  static constexpr float kLineSpacing = 8;  // [Units: px] between two lines

  void Awake() override;      // connects the buttons
  void OnEnable() override;   // listens for the van going, lays out the van, starts counting
  void OnDisable() override;
  void Update() override;     // the countdown

  // The van opens the screen when the player walks in empty-handed and closes it when the
  // player walks out: the player keeps walking under it.
  bool LetsThePlayerWalk() const override { return true; }
  // Lays the screen out for the map's waiting van.
  void ShowVan();
  // Finishes the order, pays it (once) and closes.
  void Collect();
  void Close() override;

private:
  void OnVanGone() { Close(); }
  void Listen(bool isListening);
  void WriteTime();
  EventListener vanGone;
  bool isClosing = false;
  bool isShownComplete = false;  // the layout shows the Collect
};

}  // namespace sf
