#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "progress/DistributionGroup.h"
#include "progress/LastColorDiscountConfig.h"

// The rules that deal a level's pieces, on plain values: the difficulty manager keeps the
// quota keepers of the running level and the balancing simulator its own per match.
namespace LevelQuotas {

// A new piece: returns its size (1 to 5) and fills valueColor with its distinct 0-based
// colour indices, from the size, colour-count and colour quota keepers.
int DealPiece(DistributionGroup& sizes, std::array<DistributionGroup, 5>& colourCounts,
              DistributionGroup& colours, std::vector<int>& valueColor);

// The discount of the first band holding the shown level, else the last band; 0 for none.
float Discount(const std::vector<LastColorDiscountConfig>& table, int level);

// How far the last colour has been made rarer by losing: one step per lost match on the
// level, at most one per `secondsPerStep` spent on it. Below level 20 the Lvl20 rates apply.
struct ReductionRates {
    float startingLvl20 = 0.1f, rateLvl20 = 0.08f;  // below level 20
    float starting = 0.04f, rate = 0.015f;          // from level 20 on
    int secondsPerStep = 180;
};
float Reduction(int level, int64_t losses, int64_t secondsOnLevel, const ReductionRates& rates);

// Colour shares: the last colour 1/n - p with p = min(reduction + discount, 1/n - 0.02),
// the others share p out evenly. One colour gets everything; none gives no shares.
std::vector<float> ColourTargets(int colorCount, float reductionPlusDiscount);

}  // namespace LevelQuotas
