#include "engine/ui/Sprite.h"

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace sf {

namespace {
std::map<std::string, std::weak_ptr<const Sprite>, std::less<>>& LoadedSprites() {
  static std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> cache;
  return cache;
}
// Pictures made in code live until the cache is cleared.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Made() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> made;
  return made;
}
std::vector<std::weak_ptr<const Sprite>>& Pending() {
  static std::vector<std::weak_ptr<const Sprite>> pending;
  return pending;
}
}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
  auto& cache = LoadedSprites();
  if (auto it = cache.find(path); it != cache.end())
    if (auto alive = it->second.lock()) return alive;
  auto file = Resources::FileOf(path, ".png");
  if (!file) {
    Log::Warning("Picture \"{}\": not a resource path", path);
    return nullptr;
  }
  ImageFile picture = ImageFile::Load(file->string());
  if (picture.empty()) {
    Log::Warning("Picture \"{}\": {} is missing or not a picture", path, file->string());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(path);
  sprite->size = glm::vec2(picture.width, picture.height);
  sprite->pixels = std::move(picture.pixels);
  cache[std::string(path)] = sprite;
  Pending().push_back(sprite);
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromPixels(std::string_view name, int width, int height,
                                                std::vector<uint8_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  sprite->size = glm::vec2(width, height);
  sprite->pixels = std::move(pixels);
  LoadedSprites()[std::string(name)] = sprite;
  Made()[std::string(name)] = sprite;
  Pending().push_back(sprite);
  return sprite;
}

std::vector<std::shared_ptr<const Sprite>> Sprite::TakePendingUploads() {
  std::vector<std::shared_ptr<const Sprite>> out;
  // Sprites dropped before their upload no longer lock and are skipped.
  for (auto& weak : Pending())
    if (auto s = weak.lock(); s && s->texture == 0) out.push_back(std::move(s));
  Pending().clear();
  return out;
}

void Sprite::ClearCache() {
  LoadedSprites().clear();
  Made().clear();
  Pending().clear();
}

void from_json(const nlohmann::json& j, std::shared_ptr<const Sprite>& sprite) {
  if (j.is_null()) {
    sprite.reset();
    return;
  }
  const std::string path = j.get<std::string>();
  sprite = Sprite::Load(path);
  // Null is a valid empty sprite, but a named picture that cannot be loaded is an error.
  if (!sprite) throw std::invalid_argument("no picture \"" + path + "\"");
}

}  // namespace sf
