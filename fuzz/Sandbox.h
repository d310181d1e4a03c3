#pragma once
// Where the harnesses run: a data directory of their own (never the player's), and an
// asset root that is the game's own with one extra file written into it per input.

#include <filesystem>
#include <string_view>

namespace sf::fuzz {

// The process's scratch data directory, made on first use and set as DataDir.
const std::filesystem::path& DataDirectory();
// The process's asset root: links to every folder and file of the game's assets, with
// scenes/ and templates/ as real folders so an input can be written beside them. Set as
// the resource root on first use.
const std::filesystem::path& AssetRoot();
// Writes the input as the file at `relative` under the asset root, replacing it.
void WriteAsset(std::string_view relative, const uint8_t* data, size_t size);
// Removes every file of the data directory.
void ClearDataDirectory();

}  // namespace sf::fuzz
