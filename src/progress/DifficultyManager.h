#pragma once
#include <array>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "progress/DistributionGroup.h"
#include "progress/GameStatEntity.h"
#include "progress/LastColorDiscountConfig.h"
#include "progress/TileShapArr.h"

// Decides what the pieces of the tray are made of (size, distinct colours, which
// colours) from the level table chosen for the run, and moves through its levels.
class DifficultyManager : public engine::MonoSingleton<DifficultyManager> {
  public:
    using DistributionGroup = ::DistributionGroup;

    // Authored data; loaded from assets in the creation step unless already filled.
    std::array<GameStatDriven, 5> gameStats;  // 0 very hard, 1 hard, 2 medium, 3 easy, 4 very easy
    std::vector<TileShapArr> tileShapes;      // bucket k - 1 holds the shapes of k tiles
    LastColorDiscountConfigs lastColorDiscountConfigsDefault;

    float colorReduceStartingRateLvl20 = 0.1f;
    float colorReduceRateLvl20 = 0.08f;
    float colorReduceStartingRate = 0.04f;
    float colorReduceRate = 0.015f;
    int normalDiffReduceTime = 180;
    int tileShapeLength = 5;

    GameStatDriven gameStatChosen;
    int curIndexLevel = 0;
    GameStatModel curStat;
    DistributionGroup groupTileCount;
    std::array<DistributionGroup, 5> groupsCRB;
    DistributionGroup groupsColorCount;
    std::vector<LastColorDiscountConfig> lastColorDiscounts;
    bool isLoadLevelDataComplete = false;

    int CurIndexLevel() const { return curIndexLevel; }
    bool IsLoadLevelDataComplete() const { return isLoadLevelDataComplete; }
    int GetColorCount() const { return curStat.Color_count; }
    int GetVacantCount() const { return curStat.Vacant_tile; }

    // A new piece: returns its size (1 to 5) and fills valueColor with its distinct
    // 0-based colour indices.
    int GetTileShapeInfo(std::vector<int>& valueColor);
    const TilesShape& GetShape(int tileCount) const;
    void NextLevel();
    // -1 after a lost match, 0 after a reset from the pause menu.
    void Restart(int isGameOver);

    void SetGameStat();
    void ColorDistribute();
    float GetDiscountColor() const;

    void Awake() override;
    void Start() override;

    static constexpr const char* kLevelTableAssets[5] = {
        "data/gameStatVeryHard.json", "data/gameStatHard.json", "data/gameStatMedium.json",
        "data/gameStatEasy.json", "data/gameStatVeryEasy.json"};
    static constexpr const char* kShapesAsset = "data/tileShapes.json";
    static constexpr const char* kDiscountAsset = "data/lastColorDiscountConfigs.json";
    // Reads the authored tables; false (with a logged reason) when any is missing.
    bool LoadAuthoredData();

  private:
    engine::Routine StartSequence();
    void ApplyLevel();
    int LastLevelIndex() const;
};
