#pragma once
// BaseUI: the base of every screen and popup, a component on the screen's root object.
// A screen the UI manager loaded is handed back to it when it closes (and destroyed,
// unless it is pooled); resident popups are only deactivated.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/AnimationPopupUI.h"

namespace sf {

class BaseUI : public Component {
public:
  SF_COMPONENT(BaseUI)

  bool isPlaySfxClose = false;        // kept for templates; nothing plays it
  Ref<AnimationPopupUI> mainView;     // the animated content, may be empty
  bool isLoadFromResources = false;   // made by the UI manager from a template
  bool isBackable = true;             // the back action may close it
  bool isPoolingWhenClose = false;    // parked for reuse instead of destroyed
  bool isPlayAnimationClose = true;   // closing plays mainView's close animation
  Ref<BaseUI> controller;             // an owning screen, set by Init(BaseUI*)

  // ---- screen operations ---------------------------------------------------------------
  virtual void Init() {}
  virtual void Init(BaseUI* owner);
  // Plays the close animation (when there is one), then deactivates the screen and,
  // when it was loaded by the UI manager, hands it back.
  virtual void Close();
  // Closes the screen when its isBackable flag allows.
  virtual void Back();
  // True while the screen's object is active in the scene.
  virtual bool IsBackable();
  // Whether the player walks on while the screen is up; a screen stops all movement
  // (keys, gamepad, joystick) unless it says so.
  virtual bool LetsThePlayerWalk() const { return false; }
  virtual void CheckNotify() {}
  virtual void RegisterListeners() {}
  virtual void RemoveListeners() {}

protected:
  // Deactivates the screen and hands it back when it was loaded (steps 2-3 of Close).
  void FinishClose();
};

}  // namespace sf
