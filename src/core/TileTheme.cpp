/*
 * Builds a theme in a fixed order: parse the entries, load the icons they name, then copy each
 * effect template into the name in use. When the file cannot be read the theme stays empty and
 * every lookup gives null.
 */
#include "core/TileTheme.h"

#include <nlohmann/json.hpp>

#include "engine/render/Sprites.h"
#include "engine/ui/RichText.h"
#include "progress/DataFile.h"

using namespace engine;

const TileConfig* TileTheme::GetTileConfig(int i) const {
    if (i < 0 || i >= TileConfigCount()) return nullptr;
    return &tileConfigs[i];
}

void TileTheme::DoSth() {
    for (auto& c : tileConfigs) c.scoreEffectName = c.scoreEffectTemplate;
}

TileTheme TileTheme::Load(const std::string& file, float tileSize) {
    TileTheme t;
    nlohmann::json j;
    if (DataFile::Read(file, j)) from_json(j, t);
    for (auto& c : t.tileConfigs)
        if (!c.iconName.empty()) c.icon = Sprites::Get(c.iconName, {tileSize, tileSize});
    t.DoSth();
    return t;
}

void from_json(const nlohmann::json& j, TileTheme& t) {
    t.tileConfigs.clear();
    // The clear comes first, so input without a usable list leaves no looks rather than the
    // earlier ones.
    if (!j.is_object() || !j.contains("tileConfigs") || !j["tileConfigs"].is_array()) return;
    for (const auto& e : j["tileConfigs"]) {
        TileConfig c;
        c.iconName = e.value("icon", "");
        c.scoreEffectTemplate = e.value("scoreEffect", "");
        // A missing or malformed colour keeps white petals: the burst still plays.
        if (auto it = e.find("burstColor"); it != e.end() && it->is_string())
            ParseHexColor(it->get<std::string>(), c.burstColor);
        // Added even without an icon, since skipping an entry would shift the index of those after
        // it.
        t.tileConfigs.push_back(std::move(c));
    }
}
