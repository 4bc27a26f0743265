#pragma once
#include "engine/core/MonoBehaviour.h"
#include "progress/RankingConfig.h"

class Image;
class Text;

// One row of the rank list: icon, title and the level that grants the rank.
class RankingScoreItem : public MonoBehaviour {
  public:
    Image* imgIcon = nullptr;
    Text* txtTitle = nullptr;
    Text* txtScore = nullptr;

    void Setup(const RankingConfig& rankingConfig);
    bool WantsUpdate() const override { return false; }
};
