#pragma once
// Selectable: the part of a Button or Toggle that reacts to the pointer. A click is a
// press and a release on the same element; it counts only while the element is
// interactable (its own switch and every CanvasGroup above it).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace sf {

class Selectable : public Component {
public:
  SF_COMPONENT(Selectable)

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; empty: the Graphic on this object
  glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, enabled, active, and no CanvasGroup above says otherwise.
  bool isInteractable() const;
  bool isPressed() const { return isPressedState; }
  // The tint of the target graphic in the current state.
  glm::vec4 tint() const;

  // Called by the UI system when a click lands on this element.
  virtual void OnPointerClick() {}

private:
  friend class UiSystem;
  bool isPressedState = false;
};

}  // namespace sf
