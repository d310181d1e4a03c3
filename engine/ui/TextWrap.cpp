#include "engine/ui/TextWrap.h"

#include <cfloat>
#include <cstring>

#include <imgui.h>

namespace sf {

std::vector<TextLine> WrapText(ImFont& font, float pixelSize, std::string_view text, float wrapWidth) {
  std::vector<TextLine> lines;
  if (text.empty() || pixelSize <= 0.0f) return lines;
  const float scale = pixelSize / font.FontSize;
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (const char* s = begin; s <= end;) {
    const char* lineEnd = static_cast<const char*>(memchr(s, '\n', static_cast<size_t>(end - s)));
    if (!lineEnd) lineEnd = end;
    // Breaks one paragraph into lines that fit the width.
    const char* p = s;
    do {
      const char* cut = lineEnd;
      if (wrapWidth > 0.0f) {
        cut = font.CalcWordWrapPositionA(scale, p, lineEnd, wrapWidth);
        if (cut == p) cut = p + 1;  // a glyph wider than the box still shows
        if (cut > lineEnd) cut = lineEnd;
      }
      const char* shown = cut;
      while (shown > p && (shown[-1] == ' ' || shown[-1] == '\t')) --shown;
      TextLine line;
      line.text.assign(p, shown);
      line.width = font.CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, p, shown).x;
      lines.push_back(std::move(line));
      p = cut;
      while (p < lineEnd && *p == ' ') ++p;  // a wrapped line starts at its next word
    } while (p < lineEnd);
    s = lineEnd + 1;
  }
  return lines;
}

}  // namespace sf
