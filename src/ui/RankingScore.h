#pragma once
#include <vector>

#include "ui/AnimPopupBase.h"

class RankingScoreItem;

// The list of ranks and the levels that grant them.
class RankingScore : public AnimPopupBase {
  public:
    std::vector<RankingScoreItem*> rankingScoreItems;

    void Start() override;
};
