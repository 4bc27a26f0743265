/*
 * Settles the level difficulty at startup. The start sequence creates the question, waits for the
 * remote configuration and both saved profiles, sets the configured default, then asks the service
 * and starts a timer. Whichever comes first, the answer or the timer, marks the result complete,
 * and GetDifficulty can then report the value in force as used.
 */
#include "progress/GameTuneManager.h"

#include "engine/core/MainThread.h"
#include "progress/GameTuneDataManager.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"

using namespace engine;

DifficultyType GameTuneManager::TypeFromAnswer(const std::string& a) {
    if (a == "medium") return DifficultyType::Medium;
    if (a == "hard") return DifficultyType::Hard;
    if (a == "easy") return DifficultyType::Easy;
    if (a == "very_easy") return DifficultyType::Very_Easy;
    if (a == "very_hard") return DifficultyType::Very_Hard;
    return DifficultyType::Easy;
}

// Index 4 and every unlisted index mean easy. Type and name are returned together so that the
// difficulty in force and the answer reported to the service agree.
std::pair<DifficultyType, std::string> GameTuneManager::DefaultFromIndex(int index) {
    switch (index) {
        case 1:
            return {DifficultyType::Very_Hard, "very_hard"};
        case 2:
            return {DifficultyType::Hard, "hard"};
        case 3:
            return {DifficultyType::Medium, "medium"};
        case 5:
            return {DifficultyType::Very_Easy, "very_easy"};
        default:
            return {DifficultyType::Easy, "easy"};
    }
}

void GameTuneManager::Start() {
    if (instance != this) return;
    StartCoroutine(StartSequence());
}

Routine GameTuneManager::StartSequence() {
    answerDifficulty = "easy";
    // The callback may outlive this object, so it holds a weak reference and tests it on the main
    // thread, after any hop.
    Weak<GameTuneManager> self(this);
    questionDifficulty = PlayerModelService::Current().CreateQuestion(
        kQuestionName, {"easy", "hard", "very_hard", "very_easy", "medium"}, AnswerKind::AlwaysNew,
        [self](const PlayerModelAnswer& answer) {
            // Answers may come from a service thread; the fields live on the main thread.
            if (!MainThread::IsMainThread()) {
                MainThread::Post([self, answer] {
                    if (auto* m = self.get()) m->OnAnswer(answer);
                });
                return;
            }
            if (auto* m = self.get()) m->OnAnswer(answer);
        });
    options_ = PlayerModelOptions{};

    co_await WaitUntil([] {
        return RemoteConfigManager::IsAlive() && RemoteConfigManager::instance->IsDoneFetch();
    });
    co_await WaitUntil([] {
        return GameTuneDataManager::IsAlive() && GameTuneDataManager::instance->IsGetDataDone();
    });
    co_await WaitUntil(
        [] { return UserDataManager::IsAlive() && UserDataManager::instance->IsGetDataDone(); });

    RemoteConfigManager* remote = RemoteConfigManager::instance;
    // The default goes in before the question is asked; set afterwards, it could overwrite an
    // answer that had already arrived.
    auto [type, name] = DefaultFromIndex(remote->DifficultyDataIndex());
    difficultyType = type;
    answerDifficulty = name;

    options_.serviceDisabled = !remote->IsGameTuneOn();
    PlayerModelService& service = PlayerModelService::Current();
    service.Initialize(projectId, options_, GameTuneDataManager::instance->DataModel());
    service.AskQuestions({questionDifficulty});
    // The timeout counts from here, so the waits above do not use it up.
    StartCoroutine(AnswerTimer());
}

Routine GameTuneManager::AnswerTimer() {
    co_await WaitForSecondsRealtime(answerTimeout);
    answerDifficultyComplete = true;  // the default stands if no answer came
}

void GameTuneManager::OnAnswer(const PlayerModelAnswer& answer) {
    bool on = RemoteConfigManager::IsAlive() && RemoteConfigManager::instance->IsGameTuneOn();
    // With the feature off the answer is dropped and the default stays, yet the result is still
    // marked complete below.
    if (on) {
        answerDifficulty = answer.value;
        difficultyType = TypeFromAnswer(answer.value);
    }
    answerDifficultyComplete = true;
}

DifficultyType GameTuneManager::GetDifficulty() {
    if (questionDifficulty && answerDifficultyComplete) {
        PlayerModelService::Current().QuestionAnswerUsed(questionDifficulty, answerDifficulty);
        // Dropping the handle limits the report to one; a call before completion keeps it for
        // later.
        questionDifficulty.reset();
    }
    return difficultyType;
}
