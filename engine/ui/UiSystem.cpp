#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <future>

#include <glm/gtc/constants.hpp>
#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/JoystickView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"

namespace sf {
namespace {

constexpr float kFontPixels = 32.0f;  // the atlas size; texts scale from it
constexpr float kLabelClearance = 4.0f;  // pixels between a world label and what it is kept clear of

// Latin with its extensions, general punctuation and currency signs.
const ImWchar kGlyphRanges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0};

std::string FindFont(const char* file) {
  const char* const folders[] = {SHOPFLOOR_ASSET_DIR "/fonts/", "/usr/share/fonts/truetype/dejavu/",
                                 "/usr/share/fonts/TTF/"};
  for (const char* folder : folders) {
    std::string path = folder;
    path += file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

// alpha is the opacity handed down by the groups above; it scales the colour's own alpha and
// leaves RGB alone.
ImU32 ToColor(glm::vec4 c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w * alpha, 0.0f, 1.0f)));
}

// Where a ray from the centre at this angle leaves the rectangle (angle 0 = up, growing
// clockwise on screen).
glm::vec2 EdgePoint(const ScreenRect& r, float angle) {
  // The ray leaves through the side it reaches first: tx and ty are the distances to the vertical
  // and the horizontal sides. In a 200 x 100 rectangle at 90 degrees, tx is 100 and ty FLT_MAX,
  // which gives the middle of the right side. The 1e-6 test avoids dividing by almost zero when
  // the ray runs parallel to a side.
  glm::vec2 c = r.center(), half = r.size() * 0.5f;
  glm::vec2 d{std::sin(angle), -std::cos(angle)};
  float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : FLT_MAX;
  float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : FLT_MAX;
  return c + d * std::min(tx, ty);
}

// The fonts every UI shares: two TrueType faces rasterised into one atlas, made once a
// process (rasterising them is the slowest part of opening the UI). Horizontal
// oversampling smooths texts placed between pixels; the UI never places them between
// rows, so the atlas is not oversampled vertically.
struct SharedFonts {
  ImFontAtlas* atlas = nullptr;  // kept to the end of the process
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  bool isTrueType = false;
  glm::vec2 whiteUv{0.0f};
};

// Every atlas made, kept to the end of the process (also one made early for a program
// that then never opened a UI).
std::atomic<ImFontAtlas*> madeAtlas{nullptr};

SharedFonts BuildFonts() {
  SharedFonts fonts;
  fonts.atlas = IM_NEW(ImFontAtlas)();
  madeAtlas = fonts.atlas;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  const std::string regularPath = FindFont("DejaVuSans.ttf");
  const std::string boldPath = FindFont("DejaVuSans-Bold.ttf");
  if (!regularPath.empty())
    fonts.regular = fonts.atlas->AddFontFromFileTTF(regularPath.c_str(), kFontPixels, &config, kGlyphRanges);
  if (fonts.regular) {
    fonts.isTrueType = true;
    if (!boldPath.empty())
      fonts.bold = fonts.atlas->AddFontFromFileTTF(boldPath.c_str(), kFontPixels, &config, kGlyphRanges);
  } else {
    Log::Warning("UI: no TrueType font found, using the built-in font");
    ImFontConfig fallback;
    fallback.SizePixels = kFontPixels;
    fonts.regular = fonts.atlas->AddFontDefault(&fallback);
  }
  if (!fonts.bold) fonts.bold = fonts.regular;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  fonts.atlas->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas; no GPU needed
  fonts.whiteUv = {fonts.atlas->TexUvWhitePixel.x, fonts.atlas->TexUvWhitePixel.y};
  return fonts;
}

// The atlas being made on its own thread, when the program asked for it early.
std::future<SharedFonts>& PendingFonts() {
  static std::future<SharedFonts> pending;
  return pending;
}
bool isFontsMade = false;

const SharedFonts& SharedFontsOnce() {
  static const SharedFonts fonts = [] {
    SharedFonts made = PendingFonts().valid() ? PendingFonts().get() : BuildFonts();
    isFontsMade = true;
    return made;
  }();
  return fonts;
}

}  // namespace

UiSystem::UiSystem() {
  const SharedFonts& fonts = SharedFontsOnce();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  imgui = ImGui::CreateContext(fonts.atlas);
  ImGui::SetCurrentContext(imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  regular = fonts.regular;
  bold = fonts.bold;
  isTrueType = fonts.isTrueType;
  whiteUv = fonts.whiteUv;
  if (previous) ImGui::SetCurrentContext(previous);
}

void UiSystem::PrepareFonts() {
  if (!PendingFonts().valid() && !isFontsMade) PendingFonts() = std::async(std::launch::async, BuildFonts);
}

UiSystem::~UiSystem() { ImGui::DestroyContext(imgui); }

// ---- layout ------------------------------------------------------------------------------

void UiSystem::Step(float /*seconds*/) { Layout(); }

// The fields of a RectTransform are not compared here; Step lays out without asking, so it picks
// up their changes.
bool UiSystem::isLayoutStale() const {
  return !isLaidOut || isLayoutDirty || laidOutScreen != glm::ivec2(Screen::width, Screen::height) ||
         (Engine::HasCurrent() && Engine::Current().treeVersion() != laidOutTree);
}

void UiSystem::Layout() {
  elements.clear();
  ++layoutPasses;
  isLaidOut = true;
  isLayoutDirty = false;
  laidOutScreen = {Screen::width, Screen::height};
  if (!Engine::HasCurrent()) return;
  laidOutTree = Engine::Current().treeVersion();
  layoutCamera = Camera::main();  // once for all the world anchors of the pass
  // The engine keeps its canvases listed, in the order they were made: walking every
  // object of a full store for them each time a pooled item moves costs more than the
  // layout.
  std::vector<Canvas*> roots;
  for (Canvas* c : Engine::Current().ComponentsOfType<Canvas>()) {
    if (!c->isActiveAndEnabled() || c->gameObject()->isDestroying()) continue;
    Transform* up = c->transform()->parent();
    bool nested = false;
    for (; up && !nested; up = up->parent()) nested = up->gameObject()->GetComponent<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
    return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
  });
  ScreenRect screen{{0.0f, 0.0f}, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}};
  // The canvases that keep world labels out are laid out once before the others, so
  // that every label knows where they show something (they hold no labels themselves).
  labelCovers.clear();
  for (Canvas* c : roots) {
    if (!c->keepsWorldLabelsOut) continue;
    const size_t from = elements.size();
    LayoutTree(c->transform(), screen, c->ScaleFactor(screen.max, Screen::dpiScale), 1.0f, true, false, *c);
    for (size_t i = from; i < elements.size(); ++i) {
      const Element& e = elements[i];
      const Graphic* g = e.graphic.Get();
      if (g && !e.isOverWorld && e.alpha * g->color.w > 0.0f && e.rect.size().x > 0.0f && e.rect.size().y > 0.0f)
        labelCovers.push_back(e.rect);
    }
    elements.resize(from);
  }
  for (Canvas* c : roots) {
    float scale = c->ScaleFactor(screen.max, Screen::dpiScale);
    LayoutTree(c->transform(), screen, scale, 1.0f, true, false, *c);
  }
}

void UiSystem::LayoutTree(Transform* node, const ScreenRect& parent, float scale, float alpha,
                          bool blocks, bool isOverWorld, Canvas& canvas) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  ScreenRect rect = parent;
  float childScale = scale;
  if (RectTransform* rt = object->GetComponent<RectTransform>()) {
    if (object->GetComponent<Canvas>() == &canvas) {
      rt->LayoutAsRoot(parent, scale);
    } else if (WorldAnchor* anchor = object->GetComponent<WorldAnchor>();
               anchor && anchor->isActiveAndEnabled()) {
      Camera* cam = anchor->camera.Get();
      if (!cam) cam = canvas.worldCamera.Get();
      if (!cam) cam = layoutCamera;
      if (!cam) return;
      glm::vec3 p = cam->WorldToScreenPoint(anchor->point());
      if (p.z < 0.0f) return;  // behind the camera
      glm::vec2 at{p.x, p.y};
      if (anchor->edgeInset > 0.0f) at = WorldAnchor::AtScreenEdge(at, anchor->edgeInset, glm::vec2(Screen::width, Screen::height));
      rt->Layout(parent, scale, &at);
      if (anchor->holdRadius > 0.0f) {
        // The camera is orthographic: a world unit is as many pixels anywhere on screen.
        const float pixelsPerUnit = static_cast<float>(Screen::height) / (2.0f * cam->halfExtents().y);
        const ScreenRect screen{{0.0f, 0.0f}, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}};
        const ScreenRect held =
            WorldAnchor::HeldOnScreen(rt->screenRect(), at, anchor->holdRadius * pixelsPerUnit, screen);
        if (held.min != rt->screenRect().min) {
          at += held.min - rt->screenRect().min;
          rt->Layout(parent, scale, &at);
        }
      }
      if (!labelCovers.empty() && !canvas.keepsWorldLabelsOut) {
        const ScreenRect screen{{0.0f, 0.0f}, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}};
        const ScreenRect clear = WorldAnchor::ClearOf(rt->screenRect(), labelCovers, screen, kLabelClearance);
        if (clear.min != rt->screenRect().min) {
          at += clear.min - rt->screenRect().min;
          rt->Layout(parent, scale, &at);
        }
      }
      isOverWorld = true;
    } else {
      rt->Layout(parent, scale, nullptr);
    }
    rect = rt->screenRect();
    childScale = rt->screenScale();
  }
  // One walk over the components, with no list made: this runs for every element of
  // every canvas, every frame.
  for (const auto& c : object->components()) {
    CanvasGroup* g = ComponentCast<CanvasGroup>(c.get());
    if (!g || !g->enabled()) continue;
    alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    blocks = blocks && g->blocksRaycasts;
  }
  for (const auto& c : object->components())
    if (Graphic* g = ComponentCast<Graphic>(c.get()); g && g->isActiveAndEnabled())
      elements.push_back({g, rect, alpha, blocks, isOverWorld});
  for (size_t i = 0; i < node->childCount(); ++i)
    LayoutTree(node->GetChild(i), rect, childScale, alpha, blocks, isOverWorld, canvas);
}

// ---- pointer -----------------------------------------------------------------------------

Graphic* UiSystem::Raycast(glm::vec2 screen) {
  if (isLayoutStale()) Layout();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // Asked again here, because a graphic may have gone or been switched off since the layout.
    Graphic* g = it->graphic.Get();
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || !it->blocksRaycasts) continue;
    if (!it->rect.Contains(screen)) continue;
    // A label over a prop or a speech bubble over a character is no place to press: the
    // press goes on to what lies below it (other UI, or the on-screen joystick).
    if (it->isOverWorld && !HandlerOf(g)) continue;
    return g;
  }
  return nullptr;
}

// Climbs from the graphic to the nearest enabled Selectable, so a press on an icon inside a button
// finds the button. Whether it is interactable is left to the callers: a button that is not still
// ends the climb, and the press does not pass to a Selectable further up. A null hit gives null.
Selectable* UiSystem::HandlerOf(Graphic* hit) const {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

// Returns whether the UI takes the press. Any hit counts, even a plain panel or a button that is
// not interactable; the pointer is then stored with an empty handler, so that its release belongs
// to the UI as well.
bool UiSystem::PointerDown(int pointerId, glm::vec2 screen) {
  Graphic* hit = Raycast(screen);
  if (!hit) return false;
  Selectable* s = HandlerOf(hit);
  if (s && !s->isInteractable()) s = nullptr;
  // A second press of the same pointer without a release lets go of the first element, which would
  // otherwise stay tinted as pressed.
  if (Selectable* old = pointers[pointerId].Get()) old->isPressedState = false;
  pointers[pointerId] = s;
  if (s) s->isPressedState = true;
  return true;
}

// Returns whether the press belonged to the UI, wherever the pointer is released. The click needs
// the release to find the same Selectable, and that one to be interactable still.
bool UiSystem::PointerUp(int pointerId, glm::vec2 screen) {
  auto found = pointers.find(pointerId);
  if (found == pointers.end()) return false;
  Selectable* pressed = found->second.Get();
  // Removed before the click, whose listeners may run any code, so the press is over whatever they
  // do.
  pointers.erase(found);
  if (!pressed) return true;
  pressed->isPressedState = false;
  // Nothing touches pressed after the click, since a listener may have destroyed it.
  if (HandlerOf(Raycast(screen)) == pressed && pressed->isInteractable()) pressed->OnPointerClick();
  return true;
}

// ---- drawing -----------------------------------------------------------------------------

ImDrawData* UiSystem::BuildFrame(float deltaSeconds) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(Screen::width, 1)),
                          static_cast<float>(std::max(Screen::height, 1)));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);  // the UI is laid out in pixels already
  // ImGui expects a positive time step, so a frame of 0 seconds is given 1/60.
  io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
  ImGui::NewFrame();
  if (isLayoutStale()) Layout();
  // Has to come after NewFrame, which resets this list, and before Render, which gathers it into
  // the draw data.
  Draw(ImGui::GetBackgroundDrawList());
  ImGui::Render();
  // Owned by the context and valid until its next NewFrame.
  ImDrawData* data = ImGui::GetDrawData();
  if (previous && previous != imgui) ImGui::SetCurrentContext(previous);
  return data;
}

void UiSystem::Draw(ImDrawList* list) {
  for (const Element& e : elements) {
    const Graphic* g = e.graphic.Get();
    if (!g) continue;
    // A Graphic of none of these kinds draws nothing, yet it can still be hit.
    if (auto* image = dynamic_cast<const Image*>(g)) DrawImage(list, *image, e.rect, e.alpha);
    else if (auto* text = dynamic_cast<const Text*>(g)) DrawText(list, *text, e.alpha);
    else if (auto* stick = dynamic_cast<const JoystickView*>(g)) DrawJoystick(list, *stick, e.alpha);
  }
}

namespace {

glm::vec4 TintOf(const Graphic& g) {
  for (Selectable* s : g.gameObject()->GetComponents<Selectable>()) {
    Graphic* target = s->targetGraphic.Get();
    if (target == &g || (!target && g.gameObject()->GetComponent<Graphic>() == &g)) return s->tint();
  }
  // White leaves the colour it is multiplied with unchanged.
  return glm::vec4{1.0f};
}

}  // namespace

void UiSystem::DrawImage(ImDrawList* list, const Image& image, const ScreenRect& rect, float alpha) const {
  ScreenRect r = rect;
  glm::vec4 color = image.color * TintOf(image);
  ImU32 col = ToColor(color, alpha);
  if ((col & IM_COL32_A_MASK) == 0) return;
  const Sprite* sprite = image.sprite.get();
  ImTextureID texture = sprite && sprite->texture
                            ? reinterpret_cast<ImTextureID>(static_cast<intptr_t>(sprite->texture))
                            : nullptr;
  glm::vec4 uv = texture ? sprite->uv : glm::vec4{0, 0, 1, 1};
  if (image.preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    glm::vec2 size = r.size();
    float s = std::min(size.x / sprite->size.x, size.y / sprite->size.y);
    glm::vec2 fit = sprite->size * s;
    r.min = r.center() - fit * 0.5f;
    r.max = r.min + fit;
  }

  // Maps a point of the rectangle to its texture coordinate.
  auto uvAt = [&](glm::vec2 p) -> ImVec2 {
    if (!texture) return ImVec2(whiteUv.x, whiteUv.y);
    glm::vec2 t = (p - r.min) / glm::max(r.size(), glm::vec2{1e-6f});
    return ImVec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
  };
  auto quad = [&](glm::vec2 a, glm::vec2 b) {
    if (texture) list->AddImage(texture, ImVec2(a.x, a.y), ImVec2(b.x, b.y), uvAt(a), uvAt(b), col);
    else list->AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), col);
  };

  float amount = image.type == ImageType::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0.0f) return;
  if (image.rotation != 0.0f && amount >= 1.0f) {
    // Screen y points down, so a positive angle turns clockwise as seen.
    const float a = glm::radians(image.rotation);
    const glm::vec2 c = r.center(), h = r.size() * 0.5f;
    const glm::vec2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
    auto at = [&](float sx, float sy) {
      glm::vec2 p = c + ax * (sx * h.x) + ay * (sy * h.y);
      return ImVec2(p.x, p.y);
    };
    if (texture)
      list->AddImageQuad(texture, at(-1, -1), at(1, -1), at(1, 1), at(-1, 1), ImVec2(uv.x, uv.y), ImVec2(uv.z, uv.y),
                         ImVec2(uv.z, uv.w), ImVec2(uv.x, uv.w), col);
    else
      list->AddQuadFilled(at(-1, -1), at(1, -1), at(1, 1), at(-1, 1), col);
    return;
  }
  if (amount >= 1.0f || image.type == ImageType::Simple) return quad(r.min, r.max);

  glm::vec2 size = r.size();
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      if (image.fillOrigin == 1) quad({r.max.x - size.x * amount, r.min.y}, r.max);
      else quad(r.min, {r.min.x + size.x * amount, r.max.y});
      return;
    case FillMethod::Vertical:
      if (image.fillOrigin == 1) quad(r.min, {r.max.x, r.min.y + size.y * amount});
      else quad({r.min.x, r.max.y - size.y * amount}, r.max);
      return;
    case FillMethod::Radial360: {
      // A fan from the centre, starting at the origin side and turning by the amount.
      static constexpr float kStartAngles[] = {glm::pi<float>(), glm::half_pi<float>(), 0.0f,
                                               -glm::half_pi<float>()};  // bottom, right, top, left
      float start = kStartAngles[std::clamp(image.fillOrigin, 0, 3)];
      float sweep = glm::two_pi<float>() * amount * (image.fillClockwise ? 1.0f : -1.0f);
      int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / glm::radians(6.0f))));
      glm::vec2 c = r.center();
      if (texture) list->PushTextureID(texture);
      list->PrimReserve(steps * 3, steps * 3);
      ImVec2 uc = uvAt(c);
      for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        glm::vec2 p0 = EdgePoint(r, a0), p1 = EdgePoint(r, a1);
        list->PrimVtx(ImVec2(c.x, c.y), uc, col);
        list->PrimVtx(ImVec2(p0.x, p0.y), uvAt(p0), col);
        list->PrimVtx(ImVec2(p1.x, p1.y), uvAt(p1), col);
      }
      if (texture) list->PopTextureID();
      return;
    }
  }
}

void UiSystem::DrawJoystick(ImDrawList* list, const JoystickView& view, float alpha) {
  JoystickPose pose;
  // The pose is in screen pixels and read at draw time, so the element's own rectangle plays no
  // part.
  if (!view.Pose(pose)) return;
  const ImVec2 c(pose.center.x, pose.center.y), k(pose.knob.x, pose.knob.y);
  list->AddCircleFilled(c, pose.radius, ToColor(view.baseColor, alpha), 48);
  list->AddCircle(c, pose.radius, ToColor(view.rimColor, alpha), 48, 3.0f);
  list->AddCircleFilled(k, pose.radius * 0.45f, ToColor(view.knobColor, alpha), 32);
}

ImFont* UiSystem::FontOf(const Text& text) const { return text.isBold ? bold : regular; }

std::vector<TextLine> UiSystem::LayoutText(const Text& text) const {
  RectTransform* rt = text.GetComponent<RectTransform>();
  if (!rt || text.text.empty()) return {};
  ScreenRect r = rt->screenRect();
  float size = std::max(text.fontSize, 0.0f) * rt->screenScale();
  std::vector<TextLine> lines = WrapText(*FontOf(text), size, text.text, text.isWrap ? r.size().x : 0.0f);
  if (lines.empty()) return lines;
  float lineHeight = size * text.lineSpacing;
  float total = lineHeight * static_cast<float>(lines.size());
  // Relies on TextAnchor listing three columns for each row: MiddleRight is 5, which gives column
  // 2 and row 1.
  int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
  int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
  // Three lines of 20 px in a rectangle 100 px high total 60, so middle alignment starts 20 px
  // below its top.
  float top = row == 0 ? r.min.y : row == 1 ? (r.min.y + r.max.y - total) * 0.5f : r.max.y - total;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = lines[i].width;
    float x = column == 0 ? r.min.x : column == 1 ? (r.min.x + r.max.x - w) * 0.5f : r.max.x - w;
    lines[i].position = {x, top + lineHeight * static_cast<float>(i)};
  }
  return lines;
}

void UiSystem::DrawText(ImDrawList* list, const Text& text, float alpha) const {
  ImU32 col = ToColor(text.color * TintOf(text), alpha);
  if ((col & IM_COL32_A_MASK) == 0) return;
  RectTransform* rt = text.GetComponent<RectTransform>();
  if (!rt) return;
  ImFont* font = FontOf(text);
  float size = text.fontSize * rt->screenScale();
  const std::vector<TextLine> lines = LayoutText(text);
  const ImU32 rim = ToColor(text.outlineColor, alpha);
  if ((rim & IM_COL32_A_MASK) != 0) {
    // The rim: the glyphs again in its colour, pushed a little towards each corner.
    const float d = std::max(1.0f, std::round(size * 0.06f));
    // At 32 px, d is round(1.92) = 2; small sizes keep at least one pixel.
    const ImVec2 pushes[] = {{-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (const ImVec2 push : pushes)
      for (const TextLine& line : lines)
        list->AddText(font, size, ImVec2(std::round(line.position.x) + push.x, std::round(line.position.y) + push.y),
                      rim, line.text.data(), line.text.data() + line.text.size());
  }
  // Drawn after all the rims, so no line's rim covers a neighbour's glyphs.
  for (const TextLine& line : lines)
    list->AddText(font, size, ImVec2(std::round(line.position.x), std::round(line.position.y)), col,
                  line.text.data(), line.text.data() + line.text.size());
}

}  // namespace sf
