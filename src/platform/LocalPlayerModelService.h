#pragma once
#include <map>
#include <memory>

#include "platform/PlayerModelService.h"

// Our player-modelling service. It answers "level_difficulty" from the profile it reads
// when asked, after `answerDelaySeconds` of real time, on the main thread (the frame
// loop's routines). Switched off, it still answers; what the game does with an answer of
// a switched-off service is the game's business.
//
// The rule (ChooseLevelDifficulty), on the profile's matchCount (finished matches + 1),
// gameoverCount (lost matches), level (0-based, -1 for a new player), moveNumberAvg
// (drops per match), matchesAvg (scoring drops per match) and timePassAvg (seconds):
//   finished = matchCount - 1, lossRate = gameoverCount / finished,
//   scoreRate = matchesAvg / moveNumberAvg (0 when no drops).
//   1. fewer than 3 finished matches                                  -> "easy"
//   2. lossRate >= 0.75 and timePassAvg < 120 (many short lost games) -> "very_easy"
//   3. lossRate >= 0.5                                                -> "easy"
//   4. finished >= 20, lossRate <= 0.2, scoreRate >= 0.45, level >= 29 -> "very_hard"
//   5. finished >= 8, lossRate <= 0.35, scoreRate >= 0.35               -> "hard"
//   6. otherwise                                                       -> "medium"
// Any other question gets its first alternative.
class LocalPlayerModelService : public PlayerModelService {
  public:
    explicit LocalPlayerModelService(float answerDelaySeconds = 1.0f);
    ~LocalPlayerModelService() override;

    void Initialize(const std::string& projectId, const PlayerModelOptions& options,
                    const ProfileProvider* provider) override;
    void AskQuestions(const std::vector<QuestionHandle>& questions) override;
    void QuestionAnswerUsed(const QuestionHandle& question, const std::string& answer) override;

    static std::string ChooseLevelDifficulty(const UserAttributes& profile);

    float answerDelaySeconds;
    bool initialized() const { return initialized_; }
    bool disabled() const { return options_.serviceDisabled; }
    // Answers reported as used, by question name (the service's learning signal).
    const std::map<std::string, std::string>& usedAnswers() const { return used_; }

  private:
    bool initialized_ = false;
    std::string projectId_;
    PlayerModelOptions options_;
    const ProfileProvider* provider_ = nullptr;
    std::map<std::string, std::string> used_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
