// shopfloor_fuzz_replay: runs one harness over every file of the folders given (the
// seeds in fuzz/corpus/NAME and the past findings in fuzz/findings/NAME), as libFuzzer
// would, but built by the ordinary compiler with the test build. The test suite runs it,
// so a finding that was mended stays mended and the harnesses keep compiling.
//
//   shopfloor_fuzz_replay NAME DIR...

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Harnesses.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s NAME DIR...\n", argv[0]);
    return 2;
  }
  const std::string_view name = argv[1];
  const auto* harness = std::find_if(std::begin(sf::fuzz::harnesses), std::end(sf::fuzz::harnesses),
                                     [&](const sf::fuzz::Harness& h) { return h.name == name; });
  if (harness == std::end(sf::fuzz::harnesses)) {
    std::fprintf(stderr, "%s: no harness named %s\n", argv[0], argv[1]);
    return 2;
  }
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(argv[i], ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "%s: no inputs for %s\n", argv[0], argv[1]);
    return 1;
  }
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::printf("%s %s\n", argv[1], file.filename().c_str());
    std::fflush(stdout);
    harness->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs of %s ran\n", files.size(), argv[1]);
  return 0;
}
