#pragma once
// AssetError: what the loaders throw among themselves while reading a file. It never
// leaves the assets layer: the public operations catch it and report the message.

#include <stdexcept>

namespace sf {

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace sf
