#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "progress/TileConfig.h"

// The tile looks, by index: tile value v is drawn with configuration v - 1.
class TileTheme {
  public:
    std::vector<TileConfig> tileConfigs;

    // None (null) outside the array.
    const TileConfig* GetTileConfig(int i) const;
    int TileConfigCount() const { return static_cast<int>(tileConfigs.size()); }
    // Authoring aid: every configuration names the effect template it uses.
    void DoSth();

    // Reads assets/data/<file> and loads each icon at the tile size (canvas units).
    static TileTheme Load(const std::string& file, float tileSize);
    static constexpr const char* kDefaultFile = "tile_theme.json";
};

// JSON form: {"tileConfigs":[{"icon":"tile_1","scoreEffect":"butterfly_red",
// "burstColor":"#f2545b"}, ...]}.
void from_json(const nlohmann::json& j, TileTheme& t);
