#pragma once
// Url: opens a web address in the system's browser or store app (SDL_OpenURL). Only a
// windowed run meant for a person opens anything: tests, headless runs, screenshots and
// the bot leave isOpening false, and every address asked for is recorded either way, so
// they can see what would have opened.

#include <string>
#include <string_view>
#include <vector>

namespace sf {

struct Url {
  static inline bool isOpening = false;          // set by the windowed runtime
  static inline std::vector<std::string> opened;  // every address asked for, oldest first

  // Records the address and, while isOpening, hands it to the system; false when the
  // address is not http(s) or the system refused it.
  static bool Open(std::string_view address);
  // The address with the query key set to the value, the value percent-encoded.
  static std::string WithQuery(std::string_view address, std::string_view key, std::string_view value);
};

}  // namespace sf
