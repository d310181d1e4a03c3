#pragma once
// WrapText: the UI's one rule for breaking a text into lines. A '\n' always breaks; with
// a width above 0, a paragraph also breaks before the word that would not fit (a word
// wider than the width breaks inside it, one glyph at least a line). Spaces at the end
// of a line are not shown and a wrapped line starts at its next word.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct ImFont;

namespace sf {

// One line of a laid-out Text, in screen pixels.
struct TextLine {
  std::string text;
  glm::vec2 position{0.0f};  // top-left of the line (WrapText leaves it at 0)
  float width = 0.0f;        // pixels
};

// The lines of text drawn with font at pixelSize (> 0), wrapped at wrapWidth pixels
// (0: only at '\n').
std::vector<TextLine> WrapText(ImFont& font, float pixelSize, std::string_view text, float wrapWidth);

}  // namespace sf
