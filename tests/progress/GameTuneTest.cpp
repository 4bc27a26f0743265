/*
 * Covers how the game picks a difficulty by asking a service, and the match averages that are sent
 * along with the question. The tune manager waits for the remote config and both data files, asks
 * once, and then settles on the answer, on the remote default, or on that default when a
 * six-second timer runs out. Tests mostly play the service through the fixture's tune object,
 * giving an answer at a chosen moment. The averages are saved to a file and checked again after a
 * restart.
 */
#include "engine/io/SaveSerializer.h"
#include "progress/GameTuneDataManager.h"
#include "progress/GameTuneManager.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "support/ProgressFixture.h"

using namespace engine;

class GameTune : public ProgressFixture {
  protected:
    // The managers the question waits for, with the remote values given.
    GameTuneManager* Start(bool tuneOn, int index) {
        remote->nextValues = {{"isGameTuneOn", tuneOn}, {"difficultyDataIndex", index}};
        Make<RemoteConfigManager>("remote");
        Make<UserDataManager>("user");
        Make<GameTuneDataManager>("tuneData");
        auto* m = Make<GameTuneManager>("tune");
        Frames(6);  // the fetch ends, both files are there, the question is asked
        return m;
    }
    // Runs frames of 0.1 s until `seconds` of real time have passed since the ask.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5)); }
};

// Index 2 stands for hard. The answer still completes the question, but its content is ignored.
TEST_F(GameTune, SwitchedOffTheRemoteDefaultStandsWhateverTheServiceSays) {
    auto* m = Start(false, 2);
    ASSERT_EQ(tune->asked.size(), 1u);
    EXPECT_TRUE(tune->options.serviceDisabled);
    tune->Answer("very_easy");
    EXPECT_TRUE(m->AnswerDifficultyComplete());
    EXPECT_EQ(m->GetDifficulty(), DifficultyType::Hard);
    EXPECT_EQ(m->answerDifficulty, "hard");
}

TEST_F(GameTune, AnAnswerInTimeSetsTheDifficulty) {
    auto* m = Start(true, 4);
    EXPECT_FALSE(tune->options.serviceDisabled);
    RunFor(2);
    EXPECT_FALSE(m->AnswerDifficultyComplete());
    tune->Answer("very_easy");
    EXPECT_TRUE(m->AnswerDifficultyComplete());
    EXPECT_EQ(m->GetDifficulty(), DifficultyType::Very_Easy);
}

TEST_F(GameTune, WithoutAnAnswerTheTimerSettlesOnTheDefaultAfterSixSeconds) {
    auto* m = Start(true, 3);
    // With game time stopped, a timer on scaled time would never run out and the player would wait
    // forever.
    Time::timeScale = 0;  // the timer runs on real time
    // 5.8 s and then 6.2 s bracket the six-second limit without depending on the exact frame.
    RunFor(5.8);
    EXPECT_FALSE(m->AnswerDifficultyComplete());
    RunFor(0.4);
    EXPECT_TRUE(m->AnswerDifficultyComplete());
    EXPECT_EQ(m->GetDifficulty(), DifficultyType::Medium);
    RunFor(1);
    tune->Answer("very_hard");  // at 7 s: too late for the table choice already made
    EXPECT_EQ(m->difficultyType, DifficultyType::Very_Hard);
}

TEST_F(GameTune, TheAnswerIsReportedAsUsedOnlyOnce) {
    auto* m = Start(true, 4);
    // Reading the difficulty is also what reports the answer as used, so an early read must not
    // use up the single report.
    m->GetDifficulty();  // not complete yet: nothing to report
    EXPECT_TRUE(tune->used.empty());
    tune->Answer("hard");
    m->GetDifficulty();
    m->GetDifficulty();
    ASSERT_EQ(tune->used.size(), 1u);
    EXPECT_EQ(tune->used[0], (std::pair<std::string, std::string>{"level_difficulty", "hard"}));
    EXPECT_EQ(tune->asked[0]->alternatives,
              (std::vector<std::string>{"easy", "hard", "very_hard", "very_easy", "medium"}));
    // The order of the names is part of the check, as the vectors are compared element by element.
    EXPECT_EQ(tune->asked[0]->kind, AnswerKind::AlwaysNew);
}

TEST_F(GameTune, AnAnswerFromAnotherThreadIsBroughtToTheMainThread) {
    auto* m = Start(true, 4);
    // The join guarantees that the answer has been given before the next check, so the incomplete
    // state there shows it is queued, not still on its way. One frame then applies it on the main
    // thread.
    std::thread([&] { tune->Answer("medium"); }).join();
    EXPECT_FALSE(m->AnswerDifficultyComplete());
    Frames(1);
    EXPECT_TRUE(m->AnswerDifficultyComplete());
    EXPECT_EQ(m->difficultyType, DifficultyType::Medium);
}

TEST(GameTuneTables, AnswersAndIndicesMapToDifficulties) {
    const std::pair<const char*, DifficultyType> answers[] = {
        {"medium", DifficultyType::Medium},
        {"hard", DifficultyType::Hard},
        {"easy", DifficultyType::Easy},
        {"very_easy", DifficultyType::Very_Easy},
        {"very_hard", DifficultyType::Very_Hard},
        {"VERY_HARD", DifficultyType::Easy},
        {"", DifficultyType::Easy}};
    for (auto& [a, t] : answers) EXPECT_EQ(GameTuneManager::TypeFromAnswer(a), t) << a;
    // Indices run from 1, the hardest, to 5, the easiest; anything outside that range also gives
    // easy.
    const std::tuple<int, DifficultyType, const char*> indices[] = {
        {1, DifficultyType::Very_Hard, "very_hard"}, {2, DifficultyType::Hard, "hard"},
        {3, DifficultyType::Medium, "medium"},       {4, DifficultyType::Easy, "easy"},
        {5, DifficultyType::Very_Easy, "very_easy"}, {0, DifficultyType::Easy, "easy"},
        {6, DifficultyType::Easy, "easy"},           {-1, DifficultyType::Easy, "easy"}};
    for (auto& [i, t, n] : indices) {
        auto [type, name] = GameTuneManager::DefaultFromIndex(i);
        EXPECT_EQ(type, t) << i;
        EXPECT_EQ(name, n) << i;
    }
}

TEST_F(GameTune, TheProfileCarriesTheAveragesAndThePlayersFile) {
    auto* user = Make<UserDataManager>("user");
    user->SetupLevel(12);
    user->RotateChangeAmount(4, false);
    user->IncreaseGameover();
    auto* data = Make<GameTuneDataManager>("tuneData");
    // The first match is taken as it is, so the average of 40 moves is 40 and not half of it.
    data->SaveData(40, 12, 300, 3);
    UserAttributes a = data->DataModel()->GetUserAttributes();
    std::vector<std::string> names;
    for (auto& [k, v] : a) names.push_back(k);
    EXPECT_EQ(names,
              (std::vector<std::string>{"matchCount", "moveNumberAvg", "matchesAvg", "timePassAvg",
                                        "level", "rotateItem", "gameoverCount"}));
    // std::get throws when the stored type differs, so these lines also fix the types: whole
    // counts as int, averages as float.
    EXPECT_EQ(std::get<int>(a[0].second), 3);
    EXPECT_EQ(std::get<float>(a[1].second), 40.0f);
    EXPECT_EQ(std::get<int>(a[4].second), 12);
    EXPECT_EQ(std::get<int>(a[5].second), 4);
    EXPECT_EQ(std::get<int>(a[6].second), 1);
}

TEST_F(GameTune, AveragesMoveHalfwayTowardsEachNewMatchAndPersist) {
    auto* data = Make<GameTuneDataManager>();
    struct Step {
        int moves, scoring, seconds;
        float moveAvg, scoringAvg, secondsAvg;
    };
    // Columns are the match's values, then the expected averages: 40, then (40 + 60) / 2 = 50,
    // then (50 + 0) / 2 = 25. A match of zeros counts like any other.
    const Step steps[] = {
        {40, 10, 200, 40, 10, 200}, {60, 20, 100, 50, 15, 150}, {0, 0, 0, 25, 7.5f, 75}};
    int match = 1;
    for (const Step& s : steps) {
        data->SaveData(s.moves, s.scoring, s.seconds, ++match);
        EXPECT_FLOAT_EQ(data->DataModel()->moveNumberAvg, s.moveAvg);
        EXPECT_FLOAT_EQ(data->DataModel()->matchesAvg, s.scoringAvg);
        EXPECT_FLOAT_EQ(data->DataModel()->timePassAvg, s.secondsAvg);
    }
    Restart();
    auto* again = Make<GameTuneDataManager>();
    EXPECT_FLOAT_EQ(again->DataModel()->moveNumberAvg, 25);
    // match is raised before each save, so the three saves pass 2, 3 and 4, and the last one is
    // what the file keeps.
    EXPECT_EQ(again->DataModel()->matchCount, 4);
}

TEST_F(GameTune, OurServiceAnswersThroughTheFrameLoopWithItsDelay) {
    // Must be installed before Start(), which is where the question is asked. Its delay of 7 s is
    // longer than the timer on purpose.
    PlayerModelService::Install(std::make_unique<LocalPlayerModelService>(7.0f));
    auto* m = Start(true, 2);
    RunFor(6.2);
    EXPECT_TRUE(m->AnswerDifficultyComplete());  // the timer came first
    EXPECT_EQ(m->GetDifficulty(), DifficultyType::Hard);
    // 7.4 s in total, just past the service's delay, so the late answer has arrived and is stored.
    RunFor(1.2);
    EXPECT_EQ(m->answerDifficulty, "easy");  // a new player, by our rule; too late to matter
}
