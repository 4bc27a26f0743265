/*
 * Looks up a tile's picture through an index table that Awake sizes to the theme, so the theme
 * must be filled before Awake runs.
 */
#include "core/ThemeManager.h"

using namespace engine;

void ThemeManager::Awake() {
    MonoSingleton::Awake();
    if (instance != this) return;
    tileRandomArr.clear();
    for (int i = 0; i < tileTheme.TileConfigCount(); ++i) tileRandomArr.push_back(i);
}

const TileConfig* ThemeManager::GetTileConfigFromTheme(int i) const {
    if (i < 0 || i >= static_cast<int>(tileRandomArr.size())) return nullptr;
    return tileTheme.GetTileConfig(tileRandomArr[i]);
}
