/*
 * Finds the double that prints like a given float, and aborts the program when a field list
 * repeats a name.
 */
#include "engine/assets/Fields.h"

#include <cmath>
#include <string_view>

namespace sf {

double FloatValue(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, and
  // no terminator.
  auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

void CheckFieldNames(const char* type, const std::vector<const char*>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (std::string_view(names[i]) == names[k]) {
        std::fprintf(stderr, "Field list of %s: the field %s is listed twice\n", type, names[i]);
        std::abort();
      }
}

}  // namespace sf
