#include "game/ui/UIIcons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <filesystem>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/IconBaker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace sf {
namespace {

constexpr std::string_view kGoodsPrefix = "UI/Icons/Items/";
constexpr std::string_view kGoodsItems = "Item/";
constexpr std::string_view kDisc = "UI/Icons/disc";
constexpr std::string_view kLockSuffix = "_Lock";

// Where the look of a named picture comes from: a name under prefix is baked from the
// first of the folders that holds a template of the rest of the name.
struct LookSource {
  std::string_view prefix;
  std::string_view folders[2];
  IconView view;
};
// People face +z, away from the icon's default viewer: they are seen from the front,
// turned a little, and from lower down so the face shows.
constexpr IconView kPeopleView{12.0f, 205.0f, 0.06f};
// Places are seen as the camera sees them, without the stack pads on the floor.
constexpr IconView kPlaceView{42.0f, 35.0f, 0.06f, 0.03f};
const LookSource kLookSources[] = {
    {kGoodsPrefix, {"templates/visual/goods/", kGoodsItems}, {}},
    {"UI/Icons/Machines/", {"templates/visual/places/", {}}, kPlaceView},
    {"UI/Icons/Staff/", {"templates/visual/people/", {}}, kPeopleView},
};
// The backpack row stands for the player's own carrying: it shows the player.
constexpr std::string_view kBackpack = "UI/Icons/Player/Backpack";
constexpr std::string_view kPlayerLook = "templates/visual/people/Player";

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Icons baked so far, by name (the sprite cache keeps them too, until it is cleared).
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Baked() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> baked;
  return baked;
}

// A white disc with a soft edge, tinted by the image colour.
std::shared_ptr<const Sprite> Disc() {
  if (auto made = Baked().find(kDisc); made != Baked().end() && made->second) return made->second;
  const int n = 64;
  std::vector<uint8_t> pixels(static_cast<size_t>(n) * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float d = std::hypot(x + 0.5f - n * 0.5f, y + 0.5f - n * 0.5f);
      float a = std::clamp(n * 0.5f - d, 0.0f, 1.0f);
      pixels[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0f);
    }
  auto disc = Sprite::FromPixels(kDisc, n, n, std::move(pixels));
  Baked()[std::string(kDisc)] = disc;
  return disc;
}

std::shared_ptr<const Sprite> Keep(std::string_view name, ImageFile picture) {
  if (picture.empty()) return nullptr;
  auto sprite = Sprite::FromPixels(name, picture.width, picture.height, std::move(picture.pixels));
  Baked()[std::string(name)] = sprite;
  return sprite;
}

// Bakes a template's meshes, copied under an inactive holder so the world never shows it.
ImageFile BakeTemplate(std::string_view templatePath, const IconView& view) {
  if (!Engine::HasCurrent()) return {};
  // Only a template that is there is loaded (a missing one would be logged as a fault).
  if (auto file = Resources::FileOf(templatePath); !file || !std::filesystem::is_regular_file(*file)) return {};
  std::string error;
  TemplateRef t = Resources::Load(templatePath, &error);
  if (!t) return {};
  GameObject* holder = Engine::Current().CreateObject("IconBake", nullptr, false);
  GameObject* copy = Instantiate(t, holder);
  ImageFile picture = copy ? BakeIcon(*copy, UIIcons::kIconPixels, view) : ImageFile{};
  Destroy(holder);
  return picture;
}

// The baked picture of a name that one of the look sources (or the backpack) covers.
ImageFile BakeLook(std::string_view name) {
  if (name == kBackpack) return BakeTemplate(kPlayerLook, kPeopleView);
  for (const LookSource& source : kLookSources) {
    if (name.substr(0, source.prefix.size()) != source.prefix) continue;
    std::string rest(name.substr(source.prefix.size()));
    for (std::string_view folder : source.folders) {
      if (folder.empty()) continue;
      if (ImageFile picture = BakeTemplate(std::string(folder) + rest, source.view); !picture.empty())
        return picture;
    }
  }
  return {};
}

// A locked slot's picture: the shape alone, a dark grey that gives away neither colour
// nor detail, with a padlock in its lower right corner.
ImageFile Locked(ImageFile picture) {
  for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
    uint8_t* p = &picture.pixels[i];
    float luminance = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
    auto grey = static_cast<uint8_t>(std::clamp(0.22f + 0.18f * luminance, 0.0f, 1.0f) * 255.0f);
    p[0] = p[1] = grey;
    p[2] = static_cast<uint8_t>(std::min(255, grey + 12));
    p[3] = static_cast<uint8_t>(p[3] * 0.85f);
  }
  const float n = static_cast<float>(picture.width);
  // Padlock, in shares of the side: body (x, y, w, h), shackle ring (radii) above it.
  const glm::vec2 bodyMin{0.58f * n, 0.64f * n}, bodyMax{0.92f * n, 0.92f * n};
  const glm::vec2 ring{0.75f * n, 0.64f * n};
  const float outer = 0.13f * n, inner = 0.075f * n, outline = 0.025f * n;
  // Signed distance (pixels, negative inside) to the whole padlock.
  auto distance = [&](glm::vec2 q) {
    glm::vec2 c = (bodyMin + bodyMax) * 0.5f, h = (bodyMax - bodyMin) * 0.5f;
    glm::vec2 d = glm::abs(q - c) - h;
    float body = glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
    float r = glm::length(q - ring);
    float shackle = std::max(r - outer, inner - r);
    if (q.y > ring.y) shackle = std::max(shackle, q.y - ring.y);  // the ring's upper half only
    return std::min(body, shackle);
  };
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      float d = distance({x + 0.5f, y + 0.5f});
      float cover = std::clamp(0.5f - (d - outline), 0.0f, 1.0f);  // outline and fill
      if (cover <= 0.0f) continue;
      float fill = std::clamp(0.5f - d, 0.0f, 1.0f);
      glm::vec3 color = glm::mix(glm::vec3(0.16f, 0.13f, 0.08f), glm::vec3(0.98f, 0.78f, 0.25f), fill);
      uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
      float a = p[3] / 255.0f;
      glm::vec3 under = glm::vec3(p[0], p[1], p[2]) / 255.0f;
      float outA = cover + a * (1.0f - cover);
      glm::vec3 out = outA > 0 ? (color * cover + under * a * (1.0f - cover)) / outA : color;
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(out[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = static_cast<uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return picture;
}

// A colour of its own for every name, bright enough for white initials.
glm::vec4 ColorOf(std::string_view name) {
  size_t h = std::hash<std::string_view>{}(name);
  float hue = static_cast<float>(h % 360) / 60.0f;
  float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
  glm::vec3 c = hue < 1 ? glm::vec3(1, x, 0) : hue < 2 ? glm::vec3(x, 1, 0) : hue < 3 ? glm::vec3(0, 1, x)
              : hue < 4 ? glm::vec3(0, x, 1) : hue < 5 ? glm::vec3(x, 0, 1) : glm::vec3(1, 0, x);
  return glm::vec4(glm::vec3(0.25f) + c * 0.5f, 1.0f);
}

}  // namespace

std::shared_ptr<const Sprite> UIIcons::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  if (auto made = Baked().find(name); made != Baked().end() && made->second) return made->second;
  // A picture file of the name wins over a baked look.
  if (auto file = Resources::FileOf(name, ".png"); file && std::filesystem::is_regular_file(*file))
    return Sprite::Load(name);
  if (EndsWith(name, kLockSuffix)) {
    std::string_view open = name.substr(0, name.size() - kLockSuffix.size());
    ImageFile picture = BakeLook(open);
    return picture.empty() ? nullptr : Keep(name, Locked(std::move(picture)));
  }
  return Keep(name, BakeLook(name));
}

void UIIcons::BakeAllGoods() {
  for (const std::string& path : Resources::ListFiles(kGoodsItems)) {
    std::string_view file = std::string_view(path).substr(kGoodsItems.size());
    Get(std::string(kGoodsPrefix) + std::string(file));
  }
}

std::string UIIcons::Initials(std::string_view name) {
  if (EndsWith(name, kLockSuffix)) return "?";
  if (size_t slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
  std::string out;
  for (size_t i = 0; i < name.size() && out.size() < 2; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool starts = i == 0 || name[i - 1] == '_' || name[i - 1] == ' ' ||
                  (std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1])));
    if (std::isalpha(c) && starts) out += static_cast<char>(std::toupper(c));
  }
  return out;
}

void UIIcons::Show(Image* image, std::string_view name) { Show(image, name, nullptr); }

void UIIcons::Show(Image* image, std::string_view name, std::shared_ptr<const Sprite> picture) {
  if (!image) return;
  Text* initials = image->gameObject()->GetComponentInChildren<Text>(true);
  if (!picture) picture = Get(name);
  if (picture) {
    image->sprite = picture;
    image->color = glm::vec4(1.0f);
    image->preserveAspect = true;
    if (initials) initials->text.clear();
    return;
  }
  image->sprite = Disc();
  image->preserveAspect = true;
  image->color = EndsWith(name, kLockSuffix) ? glm::vec4(0.55f, 0.55f, 0.58f, 1.0f) : ColorOf(name);
  if (initials) initials->text = Initials(name);
}

}  // namespace sf
