#pragma once
#include <vector>

#include "core/GoalConfigs.h"
#include "engine/core/MonoSingleton.h"
#include "progress/RankingConfig.h"
#include "progress/Signal.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// Each match is a level with a score goal drawn from the goal table. Reaching it clears
// the level, moves the level on and, at a rank's level, grants the rank.
class GoalManager : public engine::MonoSingleton<GoalManager> {
  public:
    // Settings.
    GoalConfigs goalConfigsDefault;
    engine::Text* txtLevel = nullptr;
    engine::Image* imgRankIcon = nullptr;     // the rank this level grants, shown only then
    engine::Image* imgCurRankIcon = nullptr;  // the rank the player holds
    // Size the rank icons are drawn at (canvas units).
    float rankIconSize = 72;
    // Coins a cleared level pays with a plain claim of the level-complete popup.
    int levelReward = 10;

    // Raised when a completed level grants a rank, with that rank, before the next rank
    // moves on; the rank reward popup opens from it.
    Signal<const RankingConfig&> onRankGranted;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    virtual void CompleteLevel();
    virtual void LoadGoal();
    void GoalSet();
    void GoalScore(int curScore);

    int Goal() const { return goal; }
    int ScoreGoal() const { return scoreGoal; }
    void ScoreGoal(int value) { scoreGoal = value < 0 ? 0 : value; }
    bool IsComplete() const { return isComplete; }
    int CurLevel() const { return curLevel; }
    const RankingConfig& CurRankConfig() const { return curRankConfig; }
    const RankingConfig& NextRankConfig() const { return nextRankConfig; }
    bool WantsUpdate() const override { return false; }

    // The level text.
    static std::string LevelText(int level);

    std::vector<GoalConfig> goalConfigs;
    int goal = 150;
    int scoreGoal = 0;
    bool isComplete = false;
    int curLevel = 1;
    RankingConfig curRankConfig;
    RankingConfig nextRankConfig;

  private:
    static int LevelPlayed();
    void ShowRankIcons();
};
