#pragma once
#include "engine/core/Behaviour.h"
#include "progress/RankingConfig.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One row of the rank list: icon, title and the level that grants the rank.
class RankingScoreItem : public engine::Behaviour {
  public:
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtScore = nullptr;

    void Setup(const RankingConfig& rankingConfig);
    bool WantsUpdate() const override { return false; }
};
