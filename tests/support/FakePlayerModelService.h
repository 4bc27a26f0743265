/*
 * Stands in for the player model: Initialize keeps the settings and the profile provider,
 * AskQuestions collects questions, and Answer calls their callbacks when the test decides. Nothing
 * is answered before that, so a test can look at the waiting state first. Reported uses of an
 * answer are kept in call order.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/PlayerModelService.h"

// Test double: records what it was given; the test answers when it likes.
class FakePlayerModelService : public PlayerModelService {
  public:
    std::string projectId;
    PlayerModelOptions options;
    // Attributes as they were at the latest AskQuestions call; later profile changes do not show
    // here.
    UserAttributes profileAtAsk;
    std::vector<QuestionHandle> asked;
    std::vector<std::pair<std::string, std::string>> used;
    int initializeCalls = 0;

    void Initialize(const std::string& id, const PlayerModelOptions& o,
                    const ProfileProvider* provider) override {
        ++initializeCalls;
        projectId = id;
        options = o;
        provider_ = provider;
    }
    void AskQuestions(const std::vector<QuestionHandle>& questions) override {
        if (provider_) profileAtAsk = provider_->GetUserAttributes();
        asked.insert(asked.end(), questions.begin(), questions.end());
    }
    void QuestionAnswerUsed(const QuestionHandle& q, const std::string& answer) override {
        // A null question is recorded under an empty name.
        used.emplace_back(q ? q->name : "", answer);
    }
    // Answers every asked question with `value`, at once.
    void Answer(const std::string& value) {
        // asked is not emptied, so a second Answer calls the same callbacks again.
        for (auto& q : asked)
            if (q->onAnswer) q->onAnswer({q->name, value});
    }

  private:
    // Not owned; it must outlive the AskQuestions calls that read it.
    const ProfileProvider* provider_ = nullptr;
};
