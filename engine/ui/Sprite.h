#pragma once
// Sprite: a picture to show in an Image: a region of a texture (a picture file or an
// icon atlas rendered at start). A sprite without a texture draws as plain colour.
//
// Pictures made in code are registered under a name of their own (FromPixels).
// Picture files are PNGs under the asset root, named by resource path without the
// extension ("UI/Icons/coin"). Load reads the pixels at once (so the headless game and
// its tests know the picture's size); the windowed runtime turns them into a texture the
// first time anything draws.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace sf {

struct Sprite {
  std::string name;
  mutable uint32_t texture = 0;          // OpenGL texture name; 0 = none yet
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top-left), u1, v1 (bottom-right)
  glm::vec2 size{0.0f};                  // pixels of the picture
  std::vector<uint8_t> pixels;           // RGBA rows from the top, until uploaded

  // The picture file at the resource path, read once and shared; nullptr (and a log
  // line) when it is missing or not a picture.
  static std::shared_ptr<const Sprite> Load(std::string_view path);
  // A picture made in code (a baked icon), known from now on under the name: Load(name)
  // returns it until ClearCache. The pixels are RGBA rows from the top, width x height.
  static std::shared_ptr<const Sprite> FromPixels(std::string_view name, int width, int height,
                                                  std::vector<uint8_t> pixels);
  // Loaded sprites still waiting for their texture (the renderer uploads them).
  static std::vector<std::shared_ptr<const Sprite>> TakePendingUploads();
  // Forgets the cache of loaded pictures (a new asset root, or the GL context went).
  static void ClearCache();
};

// A sprite field in a scene file is the picture's resource path, or null.
void from_json(const nlohmann::json& j, std::shared_ptr<const Sprite>& sprite);

}  // namespace sf
