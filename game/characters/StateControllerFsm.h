#pragma once
// StateControllerFsm: a small finite-state machine. Exactly one state is current (none
// at first); a transition ends the current state, makes the next one current and then
// starts it, so a StartState may itself ask for another transition (which ends the
// state just started and starts the next one before the outer call returns).
//
// The controller owns its states (its derived classes hold them); states point back at
// it without owning it.

namespace sf {

class StateFsm;

class StateControllerFsm {
public:
  virtual ~StateControllerFsm() = default;

  StateFsm* currentState = nullptr;
  // The "stay where you are" marker: a transition to it is ignored. Nothing sets it.
  StateFsm* remainState = nullptr;
  bool isInit = false;

  virtual void Init() {}
  virtual void UpdateState() {}
  virtual void FixUpdateState() {}
  // Ends the current state (if any), makes nextState current and starts it; a
  // transition to the state already current restarts it.
  virtual void TransitionToState(StateFsm* nextState);
};

}  // namespace sf
