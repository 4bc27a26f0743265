#pragma once
#include <vector>

// A quota keeper: every hand-out is the option furthest behind its target share.
class DistributionGroup {
  public:
    std::vector<float> expectedResult;
    std::vector<int> countPerGroup;
    float totalInGroup = 0;
    int length = 0;

    DistributionGroup() = default;
    explicit DistributionGroup(std::vector<float> inExpectedResult);

    // One option: the largest deficit (the largest target before any hand-out), ties to
    // the lowest index. A group of fewer than 2 options answers 0.
    int GetDistribution();
    // amountToGet distinct options, largest key first, ties to the lowest index; all the
    // options there are when more are asked for; none for amountToGet <= 0.
    std::vector<int> GetDistribution(int amountToGet);
    // Clears the counts; a null (absent) target list keeps the targets.
    void Reset(const std::vector<float>* inExpectedResult);
    void Reset(const std::vector<float>& inExpectedResult) { Reset(&inExpectedResult); }

  private:
    float Key(int i) const;
};
