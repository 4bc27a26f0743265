/*
 * Deals out option indices so that the dealt shares follow the expected ones without randomness.
 * Each draw takes the option furthest behind its share and counts it, which lowers its chance next
 * time. Reset begins a new count, with new shares or the old ones.
 */
#include "progress/DistributionGroup.h"

#include <algorithm>
#include <numeric>

DistributionGroup::DistributionGroup(std::vector<float> inExpectedResult)
    : expectedResult(std::move(inExpectedResult)),
      countPerGroup(expectedResult.size(), 0),
      length(static_cast<int>(expectedResult.size())) {}

float DistributionGroup::Key(int i) const {
    // Before the first draw there is no total to divide by, so the largest expected share wins.
    if (totalInGroup == 0) return expectedResult[i];
    return expectedResult[i] - static_cast<float>(countPerGroup[i]) / totalInGroup;
}

int DistributionGroup::GetDistribution() {
    if (length <= 0) return 0;  // nothing to count
    int pick = 0;
    if (length >= 2) {
        float best = Key(0);
        for (int i = 1; i < length; ++i) {
            float k = Key(i);
            // Strictly greater, so ties go to the lower index. Shares of 0.5, 0.3 and 0.2 deal 0,
            // 1, 2, then 0 again.
            if (k > best) {
                best = k;
                pick = i;
            }
        }
    }
    countPerGroup[pick] += 1;
    totalInGroup += 1;
    return pick;
}

// Returns distinct options, furthest behind first. All are ranked on the counts from before the
// call, unlike repeated single draws, which could return the same option twice.
std::vector<int> DistributionGroup::GetDistribution(int amountToGet) {
    if (amountToGet <= 0 || length <= 0) return {};
    if (amountToGet == 1) return {GetDistribution()};
    std::vector<float> keys(length);
    for (int i = 0; i < length; ++i) keys[i] = Key(i);
    std::vector<int> order(length);
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal keys keep index order as in the single draw.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    // Asked for more than there are: hand out every option once.
    order.resize(std::min(amountToGet, length));
    for (int i : order) {
        countPerGroup[i] += 1;
        totalInGroup += 1;
    }
    return order;
}

void DistributionGroup::Reset(const std::vector<float>* inExpectedResult) {
    totalInGroup = 0;
    // Counts must match the shares in number, as Key indexes both; a null argument keeps the size
    // and shares.
    if (inExpectedResult && inExpectedResult->size() != countPerGroup.size()) {
        countPerGroup.assign(inExpectedResult->size(), 0);
    } else {
        std::fill(countPerGroup.begin(), countPerGroup.end(), 0);
    }
    if (inExpectedResult) expectedResult = *inExpectedResult;
    length = static_cast<int>(expectedResult.size());
}
