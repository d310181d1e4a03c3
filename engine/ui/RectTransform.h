#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle.
//
// Anchors, pivot and positions follow the usual UI conventions: (0,0) is the bottom-left
// corner of the parent and (1,1) its top-right; anchoredPosition moves the pivot away
// from its anchor point, in canvas units with y up. When both anchors meet in one point
// the element has the size sizeDelta; when they are apart it stretches with the parent,
// and sizeDelta is what it has more than the anchored area. The object's local scale
// (x, y) scales the element and everything inside it around its pivot.
//
// The UI system lays every canvas out once a frame (and again before a hit test when
// the tree or the screen changed), and stores the result here in screen pixels (origin
// top-left, y down).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sf {

struct ScreenRect {
  glm::vec2 min{0.0f};  // top-left, pixels
  glm::vec2 max{0.0f};  // bottom-right, pixels
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

class RectTransform : public Component {
public:
  SF_COMPONENT(RectTransform)

  glm::vec2 anchorMin{0.5f, 0.5f};     // 0..1 of the parent
  glm::vec2 anchorMax{0.5f, 0.5f};     // 0..1 of the parent
  glm::vec2 pivot{0.5f, 0.5f};         // 0..1 of the element
  glm::vec2 anchoredPosition{0.0f};    // canvas units, y up
  glm::vec2 sizeDelta{100.0f, 100.0f}; // canvas units

  // ---- offsets: the corners' distances from their anchors (canvas units, y up) ---------
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2{1.0f} - pivot); }
  void SetOffsets(glm::vec2 min, glm::vec2 max);
  // Fills the parent, inset by the given canvas units on every side.
  void Stretch(float inset = 0.0f);

  // ---- result of the last layout -------------------------------------------------------
  const ScreenRect& screenRect() const { return laidOut; }
  float screenScale() const { return laidOutScale; }  // pixels per canvas unit here

  // Places this element inside a parent rectangle (pixels) at a given pixels-per-unit.
  // A world anchor point, when given, replaces the anchors for the pivot's position.
  void Layout(const ScreenRect& parent, float scale, const glm::vec2* pivotAt = nullptr);
  // A root canvas: fills the screen whatever its anchors and sizes say (they are left
  // as they are); its local scale still applies around the centre.
  void LayoutAsRoot(const ScreenRect& screen, float scale);

private:
  ScreenRect laidOut;
  float laidOutScale = 1.0f;
};

}  // namespace sf
