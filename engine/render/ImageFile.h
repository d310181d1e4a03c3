#pragma once
// ImageFile: 8-bit RGBA pictures read from and written to PNG files.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sf {

struct ImageFile {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA, rows from the top

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y) from the top-left corner; (0,0,0,0) outside the picture.
  glm::u8vec4 At(int x, int y) const;

  // Loads a PNG (or any picture stb_image reads); an empty image when it cannot.
  static ImageFile Load(const std::string& path);
  // Writes a PNG; false when the file cannot be written. The file is written beside
  // its final name first and then renamed, so a reader never sees half a picture.
  bool SavePng(const std::string& path) const;
};

}  // namespace sf
