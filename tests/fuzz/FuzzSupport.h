#pragma once
// Shared by the fuzz targets: a scratch folder in memory, a quiet log, and a start of the
// real match scene on a data folder (what a player's next start does with its files).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// A folder under /dev/shm (or the temp folder) made once per process and per name.
const std::string& Scratch(const std::string& name);
// Empties the folder (keeps it).
void Clear(const std::string& dir);
void WriteFile(const std::string& path, std::string_view bytes);
// The game's log goes nowhere; called once by each target.
void Quiet();
// The checkout's assets, copied once into a scratch folder the target may change.
const std::string& AssetsCopy();
const std::string& RealAssets();

// Starts the match scene on `dataDir` as the game does, runs a few frames, builds the
// state dump and shuts down. False when the scene never came up.
bool StartMatchOn(const std::string& dataDir);

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
