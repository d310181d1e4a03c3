// The libFuzzer entry of one harness, chosen when this file is compiled
// (-DSHOPFLOOR_FUZZ_HARNESS=Profile, ...). Built only by `make fuzz`.

#include "fuzz/Harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return sf::fuzz::SHOPFLOOR_FUZZ_HARNESS(data, size);
}
