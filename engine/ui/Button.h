#pragma once
// Button: runs its click listeners when clicked.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace sf {

class Button : public Selectable {
public:
  SF_COMPONENT(Button)

  // ---- listeners -----------------------------------------------------------------------
  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  void RemoveAllListeners() { onClick.clear(); }
  // Runs the listeners as a click would (whether or not the button is interactable).
  void Invoke();

  void OnPointerClick() override { Invoke(); }

private:
  std::vector<std::function<void()>> onClick;
};

}  // namespace sf
