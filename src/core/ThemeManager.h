#pragma once
#include <memory>
#include <vector>

#include "core/TileTheme.h"
#include "engine/core/MonoSingleton.h"
#include "progress/RankingConfigs.h"

// The match's look-up of tile pictures by value, the rotate button's two pictures and the
// colour of switched-off things.
class ThemeManager : public engine::MonoSingleton<ThemeManager> {
  public:
    // Settings.
    TileTheme tileTheme;
    engine::Color offColor{0.55f, 0.55f, 0.55f, 1};
    std::shared_ptr<engine::Sprite> imgGrey;
    std::shared_ptr<engine::Sprite> imgOrageNomal;
    ::RankingConfigs rankingConfigs;

    // Which configuration each value uses (the identity).
    std::vector<int> tileRandomArr;

    void Awake() override;
    // A tile of value v asks for i = v - 1; none when there is no such look.
    const TileConfig* GetTileConfigFromTheme(int i) const;
    void RestartGame() {}

    engine::Color OffColor() const { return offColor; }
    const std::shared_ptr<engine::Sprite>& SprGrey() const { return imgGrey; }
    const std::shared_ptr<engine::Sprite>& SprImgOrangeNomal() const { return imgOrageNomal; }
    const ::RankingConfigs& RankingConfigs() const { return rankingConfigs; }
};
