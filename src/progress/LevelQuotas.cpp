/*
 * Holds no state of its own: the level's discount and reduction are worked out from plain values,
 * and dealing draws on the quota keepers the caller passes in.
 */
#include "progress/LevelQuotas.h"

#include <algorithm>

using namespace engine;

namespace LevelQuotas {

int DealPiece(DistributionGroup& sizes, std::array<DistributionGroup, 5>& colourCounts,
              DistributionGroup& colours, std::vector<int>& valueColor) {
    valueColor.clear();
    const int a = sizes.GetDistribution();
    // The size index picks the keeper: index 2 is a three-tile piece and uses colourCounts[2]. Its
    // answer is 0-based, so 1 is added to get a count.
    const int k = (a < 5 ? colourCounts[a].GetDistribution() : 0) + 1;
    for (int c : colours.GetDistribution(k)) valueColor.push_back(c);
    return a + 1;
}

float Discount(const std::vector<LastColorDiscountConfig>& table, int level) {
    if (table.empty()) return 0;
    for (const auto& d : table)
        if (d.lvlFrom <= level && level <= d.lvlTo) return d.discount;
    return table.back().discount;
}

float Reduction(int level, int64_t losses, int64_t secondsOnLevel, const ReductionRates& rates) {
    const float start = level < 20 ? rates.startingLvl20 : rates.starting;
    const float rate = level < 20 ? rates.rateLvl20 : rates.rate;
    // A non-positive interval earns no steps from time, so losses alone never reduce.
    const int64_t timeSteps = rates.secondsPerStep > 0 ? secondsOnLevel / rates.secondsPerStep : 0;
    // At level 25 with the default rates, 3 losses in 400 seconds give min(3, 400 / 180 = 2) = 2
    // steps, so the result is 0.04 + 0.015 = 0.055.
    const int64_t steps = std::min(losses, timeSteps);
    return steps <= 0 ? 0 : start + rate * static_cast<float>(steps - 1);
}

std::vector<float> ColourTargets(int n, float reductionPlusDiscount) {
    std::vector<float> targets;
    if (n >= 2) {
        const float share = 1.0f / static_cast<float>(n);
        // The cap leaves the last colour a share of about 0.02 or more. With n = 4 and 0.3 asked,
        // p is 0.23: the last gets 0.02, the others about 0.327 each.
        const float p = std::min(reductionPlusDiscount, share - 0.02f);
        targets.assign(n, share + p / static_cast<float>(n - 1));
        targets[n - 1] = share - p;
    } else if (n == 1) {
        targets = {1.0f};  // one colour has no last colour to make rarer
    }
    return targets;
}

}  // namespace LevelQuotas
