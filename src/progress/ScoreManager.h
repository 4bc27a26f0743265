#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "progress/ScoreEffectParam.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// Turns the groups a drop clears into points. The match score moves at once; the shown
// score follows as the butterflies land, each bringing a share of what is pending.
class ScoreManager : public engine::MonoSingleton<ScoreManager> {
  public:
    // Settings (the scene overrides them).
    std::vector<int> matchPoint;  // entry k: points of a group of k + 3 tiles
    float maxPercentageFill = 0.88f;
    float fillDuration = 0.5f;
    engine::Ease easeScoreFillType = engine::Ease::InOutQuad;
    float punchScale = 0.3f;
    float duration = 0.1f;
    engine::Text* txtScore = nullptr;
    engine::Image* imgFill = nullptr;
    engine::GameObject* objScore = nullptr;
    engine::GameObject* objGoal = nullptr;

    void Awake() override;
    void Start() override;

    // Points and combo for the groups one drop cleared; false when it cleared none (then
    // nothing changes). The match controller runs the goal and the grass after it.
    bool CalculateScore(const std::vector<ScoreEffectParam>& matches);
    void SetScoreUI(int value, bool isAnimation);
    void PlayEffectScore();
    void RestartGame();
    // The goal changed (a new level was loaded): the text and bar follow it.
    void RefreshGoal();
    // The goal in force, for the text and the bar. The goal sits above the score, so it
    // registers this when it comes up; without it the goal reads 0.
    static inline std::function<int()> goalSource;

    int Score() const { return score; }
    void Score(int value) { score = value; }
    int ScoreUI() const { return scoreUI; }
    void ScoreUI(int value);
    int MatchCount() const { return matchCount; }
    int ScoreGet() const { return scoreGet; }
    int ButterflyCount() const { return butterflyCount; }
    engine::Text* TxtScore() const { return txtScore; }
    engine::GameObject* ObjScore() const { return objScore; }
    engine::GameObject* ObjGoal() const { return objGoal; }

    // Points of one group by its size. Sizes past the table take its last entry.
    static int GroupPoints(const std::vector<int>& table, int count);
    // The share of pending points one landing brings: the pending points over the flights
    // still due, rounded up. A landing with no flight due brings everything pending.
    static int TakeShare(int& scoreGet, int& butterflyCount);
    // The score text: shown score, "/", goal.
    static std::string ScoreText(int shown, int goal);
    static constexpr const char* kPointsFile = "score_points.json";
    static std::vector<int> LoadPoints(const std::string& file = kPointsFile);

    // State; public because the tutorial, analytics and the saved match read it.
    int score = 0;
    int scoreUI = 0;
    int scoreGet = 0;
    int butterflyCount = 0;
    int matchCount = 0;
    engine::Tween scaleScore;

  private:
    int Goal() const;
    float FillFor(int shown) const;
    engine::Tween fillTween_;
};
