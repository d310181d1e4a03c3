#pragma once
// UiSystem: lays out the active canvases, routes the pointer to the topmost element
// under it and draws every canvas through Dear ImGui's draw lists and fonts.
//
// Everything but the final GPU submission works without an OpenGL context, so the
// headless runtime and tests click buttons with synthesised pointer events.
//
// Pointer rules: the topmost graphic under the pointer that is a raycast target (and
// not under a CanvasGroup that lets rays through) takes the pointer. The press goes to
// the nearest Button or Toggle above that graphic; a release over the same element,
// while it is still interactable, is a click. A pointer that went down on the UI stays
// with the UI until it is released, so it never reaches the on-screen joystick.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

struct ImDrawList;
struct ImDrawData;
struct ImFont;
struct ImGuiContext;

namespace sf {

class Canvas;
class Graphic;
class Selectable;
class Text;

// One line of a laid-out Text, in screen pixels.
struct TextLine {
  std::string text;
  glm::vec2 position;  // top-left of the line
  float width = 0.0f;
};

class UiSystem {
public:
  // Makes the UI context and loads the font (searched for at run time).
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The live UI system, or nullptr.
  static UiSystem* Current();

  // ---- layout and hit testing ----------------------------------------------------------
  // Lays out every active canvas for the current Screen size.
  void Layout();
  // The graphic that would take the pointer at this screen point (pixels), or nullptr.
  Graphic* Raycast(glm::vec2 screen);
  // True when the pointer at this point would land on the UI.
  bool IsPointerOverUi(glm::vec2 screen) { return Raycast(screen) != nullptr; }

  // ---- pointer (mouse button or finger; pixels, origin top-left) -----------------------
  // True when the UI takes this pointer (the joystick must not see it).
  bool PointerDown(int pointerId, glm::vec2 screen);
  // True when this pointer belonged to the UI; clicks happen here.
  bool PointerUp(int pointerId, glm::vec2 screen);
  bool OwnsPointer(int pointerId) const { return pointers.count(pointerId) != 0; }

  // ---- drawing -------------------------------------------------------------------------
  // Builds this frame's UI draw data (laid out afresh). Valid until the next call.
  ImDrawData* BuildFrame(float deltaSeconds);
  // Draws the laid-out canvases into a draw list.
  void Draw(ImDrawList* list);
  // The lines a Text shows inside its laid-out rectangle.
  std::vector<TextLine> LayoutText(const Text& text) const;
  ImGuiContext* context() const { return imgui; }
  // True when a TTF font was found (else the built-in font is used).
  bool hasTrueTypeFont() const { return isTrueType; }

private:
  struct Element {
    Graphic* graphic;
    float alpha;          // product of the CanvasGroup alphas above
    bool blocksRaycasts;  // every CanvasGroup above blocks
  };
  void LayoutTree(class Transform* node, const ScreenRect& parent, float scale, float alpha,
                  bool blocks, Canvas& canvas);
  Selectable* HandlerOf(Graphic* hit) const;
  void DrawImage(ImDrawList* list, const class Image& image, float alpha) const;
  void DrawText(ImDrawList* list, const Text& text, float alpha) const;
  ImFont* FontOf(const Text& text) const;
  static void DrawJoystick(ImDrawList* list, const class VirtualJoystick& stick);

  ImGuiContext* imgui = nullptr;
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  bool isTrueType = false;
  glm::vec2 whiteUv{0.0f};  // a white texel of the font atlas, for plain colour
  std::vector<Element> elements;  // draw order, bottom first
  std::map<int, Ref<Selectable>> pointers;  // pointers owned by the UI, and what they pressed
};

}  // namespace sf
