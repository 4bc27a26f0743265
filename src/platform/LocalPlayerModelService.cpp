/*
 * Answers player model questions by fixed rules after a delay. AskQuestions reads the profile from
 * the provider given to Initialize, picks each answer at once and starts a routine per question
 * that delivers it through the question's callback. The service behind PlayerModelService::Current
 * lives here too and is created on first use if none was installed. The provider is held as a
 * plain pointer, so it has to outlive the questions asked.
 */
#include "platform/LocalPlayerModelService.h"

#include <charconv>

#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {
std::unique_ptr<PlayerModelService>& Slot() {
    static std::unique_ptr<PlayerModelService> s;
    return s;
}

// Gives 0 for an attribute that is absent or neither int nor float, so the rules also work on an
// empty profile.
float Number(const UserAttributes& profile, const std::string& name) {
    for (auto& [k, v] : profile) {
        if (k != name) continue;
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        if (auto* f = std::get_if<float>(&v)) return *f;
    }
    return 0;
}

// Parameters are taken by value: the routine outlives the call that started it, and references
// would dangle after the wait.
Routine AnswerLater(float delay, QuestionHandle q, std::string value, std::weak_ptr<bool> alive) {
    co_await WaitForSecondsRealtime(delay);
    // The lock fails once the service is gone, so an answer still waiting at that point is
    // dropped.
    auto a = alive.lock();
    if (!a || !*a || !q->onAnswer) co_return;
    q->onAnswer({q->name, value});
}
}  // namespace

QuestionHandle PlayerModelService::CreateQuestion(
    std::string name, std::vector<std::string> alternatives, AnswerKind kind,
    std::function<void(const PlayerModelAnswer&)> onAnswer) {
    auto q = std::make_shared<PlayerModelQuestion>();
    q->name = std::move(name);
    q->alternatives = std::move(alternatives);
    q->kind = kind;
    q->onAnswer = std::move(onAnswer);
    return q;
}

PlayerModelService& PlayerModelService::Current() {
    auto& s = Slot();
    if (!s) {
        float delay = 1.0f;
        if (auto v = CommandLine::Value("player-model-delay")) {
            float d = 0;
            auto res = std::from_chars(v->data(), v->data() + v->size(), d);
            // Text that does not start with a number, or a negative one, keeps the delay of 1
            // second.
            if (res.ec == std::errc() && d >= 0) delay = d;
        }
        s = std::make_unique<LocalPlayerModelService>(delay);
    }
    return *s;
}
void PlayerModelService::Install(std::unique_ptr<PlayerModelService> service) {
    Slot() = std::move(service);
}
void PlayerModelService::Reset() {
    Slot().reset();
}

LocalPlayerModelService::LocalPlayerModelService(float delay) : answerDelaySeconds(delay) {}
LocalPlayerModelService::~LocalPlayerModelService() {
    *alive_ = false;
}

void LocalPlayerModelService::Initialize(const std::string& projectId,
                                         const PlayerModelOptions& options,
                                         const ProfileProvider* provider) {
    initialized_ = true;
    projectId_ = projectId;
    options_ = options;
    provider_ = provider;
}

std::string LocalPlayerModelService::ChooseLevelDifficulty(const UserAttributes& profile) {
    float finished = Number(profile, "matchCount") - 1;
    float losses = Number(profile, "gameoverCount");
    float level = Number(profile, "level");
    float moves = Number(profile, "moveNumberAvg");
    float scoring = Number(profile, "matchesAvg");
    float seconds = Number(profile, "timePassAvg");
    // Also guards the division below: a profile without matchCount gives finished = -1 and ends
    // here.
    if (finished < 3) return "easy";
    float lossRate = losses / finished;
    float scoreRate = moves > 0 ? scoring / moves : 0;
    // The order matters, as a rule sees only what the earlier ones let through. With matchCount 11
    // and gameoverCount 8, lossRate is 8 / 10 = 0.8: an average of 90 seconds gives "very_easy",
    // 150 falls to the next line and gives "easy".
    if (lossRate >= 0.75f && seconds < 120) return "very_easy";
    if (lossRate >= 0.5f) return "easy";
    // Tested before "hard", whose weaker limits every such player meets as well.
    if (finished >= 20 && lossRate <= 0.2f && scoreRate >= 0.45f && level >= 29) return "very_hard";
    if (finished >= 8 && lossRate <= 0.35f && scoreRate >= 0.35f) return "hard";
    return "medium";
}

void LocalPlayerModelService::AskQuestions(const std::vector<QuestionHandle>& questions) {
    if (!initialized_) {
        Debug::LogWarning("player model: asked before it was initialised");
        return;
    }
    // Read once per call, so all its questions are answered from the same profile, and changes
    // during the delay don't count.
    UserAttributes profile = provider_ ? provider_->GetUserAttributes() : UserAttributes{};
    for (const auto& q : questions) {
        if (!q) continue;
        std::string value = q->name == "level_difficulty" ? ChooseLevelDifficulty(profile)
                            : q->alternatives.empty()     ? std::string()
                                                          : q->alternatives.front();
        RoutineScheduler::Start(AnswerLater(answerDelaySeconds, q, value, alive_), nullptr);
    }
}

void LocalPlayerModelService::QuestionAnswerUsed(const QuestionHandle& question,
                                                 const std::string& answer) {
    // Keeps the latest answer per question name.
    if (question) used_[question->name] = answer;
}
