#pragma once
// Toggle: a switch that flips on each click and shows its graphic (the check mark or the
// "on" picture) only while it is on. A graphic on an object of its own other than the
// toggle's is shown and hidden with that object, children and all (an "ON" over a track).

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace sf {

class Toggle : public Selectable {
public:
  SF_COMPONENT(Toggle)

  Ref<Graphic> graphic;  // shown while the toggle is on

  bool isOn() const { return isOnState; }
  // Sets the state; listeners hear about a change only when notify is true.
  void SetIsOn(bool value, bool notify = true);
  void AddListener(std::function<void(bool)> listener) { onValueChanged.push_back(std::move(listener)); }
  void RemoveAllListeners() { onValueChanged.clear(); }

  void Awake() override { ShowState(); }
  void OnPointerClick() override { SetIsOn(!isOnState); }

private:
  void ShowState();
  bool isOnState = false;
  std::vector<std::function<void(bool)>> onValueChanged;
};

}  // namespace sf
