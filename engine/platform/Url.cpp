#include "engine/platform/Url.h"

#include <cctype>

#include <SDL.h>

#include "engine/core/Log.h"

namespace sf {

bool Url::Open(std::string_view address) {
  if (!(address.starts_with("https://") || address.starts_with("http://"))) {
    Log::Warning("Not a web address, not opened: {}", address);
    return false;
  }
  opened.emplace_back(address);
  if (!isOpening) return true;
  if (SDL_OpenURL(std::string(address).c_str()) != 0) {
    Log::Warning("The system did not open {}: {}", address, SDL_GetError());
    return false;
  }
  return true;
}

std::string Url::WithQuery(std::string_view address, std::string_view key, std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(address);
  out += address.find('?') == std::string_view::npos ? '?' : '&';
  out += key;
  out += '=';
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace sf
