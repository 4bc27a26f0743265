#pragma once
#include <string>

#include "engine/core/MonoSingleton.h"
#include "platform/PlayerModelService.h"
#include "progress/DifficultyType.h"

// Asks the player-modelling service once per run which difficulty suits the player,
// waits at most `answerTimeout` seconds of real time, and offers the result.
class GameTuneManager : public engine::MonoSingleton<GameTuneManager> {
  public:
    static constexpr const char* kQuestionName = "level_difficulty";

    std::string projectId = "flitterdell-local";
    float answerTimeout = 6.0f;  // real seconds

    QuestionHandle questionDifficulty;
    std::string answerDifficulty = "easy";
    DifficultyType difficultyType = DifficultyType::Easy;
    bool answerDifficultyComplete = false;

    bool AnswerDifficultyComplete() const { return answerDifficultyComplete; }
    // The difficulty in force; the first call after completion reports the answer as used.
    DifficultyType GetDifficulty();

    static DifficultyType TypeFromAnswer(const std::string& answer);
    // The default from the remote difficultyDataIndex: type and answer name.
    static std::pair<DifficultyType, std::string> DefaultFromIndex(int index);

    void Start() override;
    void OnAnswer(const PlayerModelAnswer& answer);

  private:
    engine::Routine StartSequence();
    engine::Routine AnswerTimer();
    PlayerModelOptions options_;
};
