/*
 * Checks the local player model service, which picks a difficulty from a player's profile and
 * answers questions through callbacks. The first test calls the rule directly on a table of
 * profiles. The others follow the order a caller uses: create the question, initialize, ask, then
 * run frames until the answer comes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/LocalPlayerModelService.h"

using namespace engine;

namespace {
// The averages go in as moves, scoring, seconds, and end up under moveNumberAvg, matchesAvg and
// timePassAvg.
UserAttributes Profile(int matchCount, int gameovers, int level, float moves, float scoring,
                       float seconds) {
    return {{"matchCount", matchCount},  {"moveNumberAvg", moves}, {"matchesAvg", scoring},
            {"timePassAvg", seconds},    {"level", level},         {"rotateItem", 0},
            {"gameoverCount", gameovers}};
}

struct StaticProfile : ProfileProvider {
    UserAttributes attrs;
    UserAttributes GetUserAttributes() const override { return attrs; }
};
}  // namespace

TEST(LocalPlayerModelService, TheRuleReadsTheProfile) {
    struct Case {
        const char* who;
        UserAttributes profile;
        const char* answer;
    };
    // Neighbouring rows show what tips the rule. With 8 gameovers in 11 matches, short games (25
    // moves, 80 s) give very_easy but long ones (60 moves, 400 s) only easy. With 30 matches,
    // level 9 stays at hard while level 40 reaches very_hard, even with one more gameover.
    const Case cases[] = {
        {"new player", Profile(1, 0, -1, 0, 0, 0), "easy"},
        {"two matches only", Profile(3, 2, 0, 30, 8, 90), "easy"},
        {"many short losses", Profile(11, 8, 2, 25, 6, 80), "very_easy"},
        {"many long losses", Profile(11, 8, 2, 60, 20, 400), "easy"},
        {"half lost", Profile(11, 5, 4, 50, 15, 300), "easy"},
        {"steady", Profile(11, 4, 5, 50, 15, 300), "medium"},
        {"good", Profile(11, 3, 9, 50, 20, 300), "hard"},
        {"good but early", Profile(30, 3, 9, 50, 25, 300), "hard"},
        {"expert", Profile(30, 4, 40, 50, 25, 300), "very_hard"},
        {"empty profile", {}, "easy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalPlayerModelService::ChooseLevelDifficulty(c.profile), c.answer) << c.who;
}

TEST(LocalPlayerModelService, AnswersAfterItsDelayOnTheFrameLoop) {
    LocalPlayerModelService service(2.0f);
    StaticProfile profile;
    profile.attrs = Profile(11, 8, 2, 25, 6, 80);
    std::string answer;
    double at = -1;
    auto q = service.CreateQuestion("level_difficulty", {"easy", "hard"}, AnswerKind::AlwaysNew,
                                    [&](const PlayerModelAnswer& a) {
                                        answer = a.value;
                                        at = Time::realtimeSinceStartup;
                                    });
    service.Initialize("test", PlayerModelOptions{true}, &profile);  // switched off: still answers
    service.AskQuestions({q});
    // 30 frames of 0.1 s make 3 s of game time, enough to pass the 2 s delay. The window up to 2.2
    // s leaves room for the answer to land on the next frame or so.
    for (int i = 0; i < 30; ++i) Engine::Frame(0.1);
    // very_easy is not among the alternatives offered above: for this question the answer comes
    // from the profile rule, not from the list.
    EXPECT_EQ(answer, "very_easy");
    EXPECT_GE(at, 2.0);
    EXPECT_LT(at, 2.2);
    service.QuestionAnswerUsed(q, answer);
    EXPECT_EQ(service.usedAnswers().at("level_difficulty"), "very_easy");
    Engine::Shutdown();
}

TEST(LocalPlayerModelService, OtherQuestionsGetTheirFirstAlternative) {
    LocalPlayerModelService service(0.0f);
    std::string answer;
    auto q = service.CreateQuestion("theme", {"garden", "night"}, AnswerKind::AlwaysNew,
                                    [&](const PlayerModelAnswer& a) { answer = a.value; });
    // There is no profile provider here, and none is needed, since the answer is simply the first
    // entry of the list.
    service.Initialize("test", {}, nullptr);
    service.AskQuestions({q});
    Engine::Frame(0.1);
    Engine::Frame(0.1);
    EXPECT_EQ(answer, "garden");
    Engine::Shutdown();
}
