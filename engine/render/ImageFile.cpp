/*
 * Moves RGBA pictures between memory and disk through stb, whose code is compiled in here as
 * static functions so that it cannot clash with another copy at link time.
 */
#include "engine/render/ImageFile.h"

#include <cstdio>
#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace sf {

glm::u8vec4 ImageFile::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                              static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

ImageFile ImageFile::Load(const std::string& path) {
  ImageFile image;
  int w = 0, h = 0, channels = 0;
  // The 4 forces RGBA whatever the file holds, so the file's own channel count is not used.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

bool ImageFile::SavePng(const std::string& path) const {
  // The writer reads width * height * 4 bytes, so a shorter buffer is refused.
  if (empty() || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return false;
  std::string temp = path + ".tmp";
  if (!stbi_write_png(temp.c_str(), width, height, 4, pixels.data(), width * 4)) {
    std::remove(temp.c_str());
    return false;
  }
  std::error_code error;
  // Until this succeeds, a picture already at path stays untouched.
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace sf
