#pragma once
// Sprite: a picture to show in an Image: a region of a texture (a picture file or the
// goods icon atlas). A sprite without a texture draws as plain colour.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace sf {

struct Sprite {
  std::string name;
  uint32_t texture = 0;              // OpenGL texture name; 0 = none yet
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top-left), u1, v1 (bottom-right)
  glm::vec2 size{0.0f};              // pixels of the picture
};

}  // namespace sf
