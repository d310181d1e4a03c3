#pragma once
// StateFsm: one state of a character's state machine. The controller that owns it calls
// StartState when it becomes current, UpdateState every frame and FixUpdateState every
// physics step while it is current, and EndState when another state replaces it. All
// five do nothing here.

namespace sf {

class StateControllerFsm;

class StateFsm {
public:
  virtual ~StateFsm() = default;

  bool isInit = false;
  bool isStartState = false;  // set by StartState; concrete states work only while set

  virtual void Init(StateControllerFsm* stateController) { (void)stateController; }
  virtual void StartState() {}
  virtual void EndState() {}
  virtual void UpdateState() {}
  virtual void FixUpdateState() {}
};

}  // namespace sf
