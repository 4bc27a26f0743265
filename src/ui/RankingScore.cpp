/*
 * Fills the rank list once at start, pairing each row with the rank at the same index of the
 * theme's table.
 */
#include "ui/RankingScore.h"

#include "core/ThemeManager.h"
#include "engine/core/Debug.h"
#include "ui/RankingScoreItem.h"

using namespace engine;

void RankingScore::Start() {
    if (!ThemeManager::IsAlive()) return;
    const auto& table = ThemeManager::instance->RankingConfigs().rankingConfigsData;
    if (table.size() < rankingScoreItems.size())
        Debug::LogError("The rank list has more rows than the rank table has ranks");
    // Stops at the shorter list: with 5 rows and 3 ranks, rows 3 and 4 keep what they had.
    for (size_t i = 0; i < rankingScoreItems.size() && i < table.size(); ++i)
        rankingScoreItems[i]->Setup(table[i]);
}
