#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The player-modelling service: the game creates a question with its alternatives,
// initialises the service with a profile provider, asks, and later reports which answer
// it used. Answers reach the game on the main thread.

enum class AnswerKind { AlwaysNew, NewUntilUsed };

using AttributeValue = std::variant<int, float, bool, std::string>;
// Name -> value, in the order the provider gives them.
using UserAttributes = std::vector<std::pair<std::string, AttributeValue>>;

class ProfileProvider {
  public:
    virtual ~ProfileProvider() = default;
    virtual UserAttributes GetUserAttributes() const = 0;
};

struct PlayerModelAnswer {
    std::string questionName;
    std::string value;
};

struct PlayerModelQuestion {
    std::string name;
    std::vector<std::string> alternatives;
    AnswerKind kind = AnswerKind::AlwaysNew;
    std::function<void(const PlayerModelAnswer&)> onAnswer;
};
using QuestionHandle = std::shared_ptr<PlayerModelQuestion>;

struct PlayerModelOptions {
    bool serviceDisabled = false;  // the off switch
};

class PlayerModelService {
  public:
    virtual ~PlayerModelService() = default;
    virtual QuestionHandle CreateQuestion(std::string name, std::vector<std::string> alternatives,
                                          AnswerKind kind,
                                          std::function<void(const PlayerModelAnswer&)> onAnswer);
    // The provider is read when questions are asked; it must live until AskQuestions returns.
    virtual void Initialize(const std::string& projectId, const PlayerModelOptions& options,
                            const ProfileProvider* provider) = 0;
    virtual void AskQuestions(const std::vector<QuestionHandle>& questions) = 0;
    virtual void QuestionAnswerUsed(const QuestionHandle& question, const std::string& answer) = 0;

    // The service in use: the one installed, or our local one (its answer delay from
    // --player-model-delay SECONDS).
    static PlayerModelService& Current();
    static void Install(std::unique_ptr<PlayerModelService> service);
    static void Reset();
};
