#include "game/ui/UIIcons.h"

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
constexpr std::string_view kGoodsLooks = "templates/visual/goods/";
constexpr std::string_view kGoodsItems = "Item/";
constexpr std::string_view kDisc = "UI/Icons/disc";
constexpr std::string_view kLockSuffix = "_Lock";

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

// Bakes a template's meshes, copied under an inactive holder so the world never shows it.
std::shared_ptr<const Sprite> BakeTemplate(std::string_view name, std::string_view templatePath) {
  std::string error;
  TemplateRef t = Resources::Load(templatePath, &error);
  if (!t || !Engine::HasCurrent()) return nullptr;
  GameObject* holder = Engine::Current().CreateObject("IconBake", nullptr, false);
  GameObject* copy = Instantiate(t, holder);
  ImageFile picture = copy ? BakeIcon(*copy, UIIcons::kIconPixels) : ImageFile{};
  Destroy(holder);
  if (picture.empty()) return nullptr;
  auto sprite = Sprite::FromPixels(name, picture.width, picture.height, std::move(picture.pixels));
  Baked()[std::string(name)] = sprite;
  return sprite;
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
  if (name.substr(0, kGoodsPrefix.size()) == kGoodsPrefix) {
    std::string file(name.substr(kGoodsPrefix.size()));
    if (auto made = Baked().find(name); made != Baked().end() && made->second) return made->second;
    if (auto file = Resources::FileOf(name, ".png"); file && std::filesystem::is_regular_file(*file))
      return Sprite::Load(name);
    if (auto baked = BakeTemplate(name, std::string(kGoodsLooks) + file)) return baked;
    return BakeTemplate(name, std::string(kGoodsItems) + file);
  }
  if (auto file = Resources::FileOf(name, ".png"); file && std::filesystem::is_regular_file(*file))
    return Sprite::Load(name);
  return nullptr;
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

void UIIcons::Show(Image* image, std::string_view name) {
  if (!image) return;
  Text* initials = image->gameObject()->GetComponentInChildren<Text>(true);
  if (auto picture = Get(name)) {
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
