#pragma once
// UiSystem: the engine's UI system (engine.System<UiSystem>(), one per run). It lays out
// the active canvases once a frame (after LateUpdate) and keeps every element's
// rectangle, routes the pointer to the topmost element under it by those rectangles,
// and, as a step of its own, draws the laid-out canvases through Dear ImGui's draw
// lists and fonts.
//
// Everything but the final GPU submission works without an OpenGL context, so the
// headless runtime and tests click buttons with synthesised pointer events.
//
// The layout is current until something changes the object tree (objects made,
// destroyed, moved, (de)activated; components added, enabled, disabled) or the screen
// size changes; a hit test on a stale layout lays out first. Fields that move or hide an
// element (anchors, positions, sorting, CanvasGroup settings, a world anchor's point)
// take effect at the next frame's layout, or at once after MarkLayoutDirty().
//
// Pointer rules: the topmost graphic under the pointer that is a raycast target (and
// not under a CanvasGroup that lets rays through) takes the pointer. The press goes to
// the nearest Button or Toggle above that graphic; a release over the same element,
// while it is still interactable, is a click. A pointer that went down on the UI stays
// with the UI until it is released; the runtime connects PointerDown and PointerUp to
// Input's pointer capture, so such a pointer never reaches the on-screen joystick.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextWrap.h"

struct ImDrawList;
struct ImDrawData;
struct ImFont;
struct ImGuiContext;

namespace sf {

class Camera;
class Canvas;
class Graphic;
class JoystickView;
class Selectable;
class Text;
class Transform;

class UiSystem : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Ui;

  // Makes the UI context and loads the font (searched for at run time).
  UiSystem();
  ~UiSystem() override;

  // ---- layout and hit testing ----------------------------------------------------------
  // The frame's layout (after LateUpdate).
  void Step(float seconds) override;
  // Lays out every active canvas for the current Screen size, now.
  void Layout();
  // The next hit test or draw lays out again first.
  void MarkLayoutDirty() { isLayoutDirty = true; }
  // Layout passes run so far (a stale layout is redone once, not per pointer event).
  uint64_t layoutCount() const { return layoutPasses; }
  // The graphic that would take the pointer at this screen point (pixels), or nullptr.
  // Labels that float over the world (under a WorldAnchor) let the pointer through to
  // what lies below them, unless a button or toggle of theirs is there to press.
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
  // Builds this frame's UI draw data from the layout. Valid until the next call.
  ImDrawData* BuildFrame(float deltaSeconds);
  // Draws the laid-out canvases into a draw list.
  void Draw(ImDrawList* list);
  // The lines a Text shows inside its laid-out rectangle (wrapped by WrapText).
  std::vector<TextLine> LayoutText(const Text& text) const;
  ImGuiContext* context() const { return imgui; }
  // Starts making the fonts every UI shares on a thread of their own, so that they are
  // ready when the first UI opens (the program calls it before it opens its window).
  // Call it from the main thread, before the first UiSystem.
  static void PrepareFonts();
  // True when a TTF font was found (else the built-in font is used).
  bool hasTrueTypeFont() const { return isTrueType; }

private:
  struct Element {
    Ref<Graphic> graphic;
    ScreenRect rect;      // where it was laid out, pixels
    float alpha;          // product of the CanvasGroup alphas above
    bool blocksRaycasts;  // every CanvasGroup above blocks
    bool isOverWorld;     // under a WorldAnchor: a label over the world
  };
  bool isLayoutStale() const;
  void LayoutTree(Transform* node, const ScreenRect& parent, float scale, float alpha, bool blocks,
                  bool isOverWorld, Canvas& canvas);
  Selectable* HandlerOf(Graphic* hit) const;
  void DrawImage(ImDrawList* list, const class Image& image, const ScreenRect& rect, float alpha) const;
  void DrawText(ImDrawList* list, const Text& text, float alpha) const;
  static void DrawJoystick(ImDrawList* list, const JoystickView& view, float alpha);
  ImFont* FontOf(const Text& text) const;

  ImGuiContext* imgui = nullptr;
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  bool isTrueType = false;
  glm::vec2 whiteUv{0.0f};  // a white texel of the font atlas, for plain colour
  std::vector<Element> elements;  // draw order, bottom first
  std::map<int, Ref<Selectable>> pointers;  // pointers owned by the UI, and what they pressed
  // What the layout was made for.
  bool isLaidOut = false;
  bool isLayoutDirty = false;
  uint64_t laidOutTree = 0;       // Engine::treeVersion() then
  glm::ivec2 laidOutScreen{0};    // Screen size then
  uint64_t layoutPasses = 0;
  // What the canvases that keep world labels out show this pass, pixels.
  std::vector<ScreenRect> labelCovers;
  Camera* layoutCamera = nullptr;          // the main camera of the pass under way
};

}  // namespace sf
