#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "progress/RankingConfig.h"

// The rank table, by rising level. Past its end the last rank repeats with a growing number
// every `gapMaxRank` levels.
class RankingConfigs {
  public:
    std::vector<RankingConfig> rankingConfigsData;
    int gapMaxRank = 200;

    // The rank held while playing level `score` (a level number).
    RankingConfig GetRankingConfig(int score) const;
    // The next rank to earn from level `score`.
    RankingConfig GetNextRankingConfig(int score) const;

    // Reads assets/data/<file>; a missing or broken file gives an empty table.
    static RankingConfigs Load(const std::string& file);
    static constexpr const char* kDefaultFile = "rank_table.json";

  private:
    // The largest index whose requirement lies below the level, -1 when none does.
    int IndexBelow(int level) const;
    // How many repetition steps of the last rank lie before the level.
    int StepsPastLast(int level) const;
};

void from_json(const nlohmann::json& j, RankingConfigs& c);
void to_json(nlohmann::json& j, const RankingConfigs& c);
