/*
 * Keeps the match score and lets the displayed number catch up with it in steps. CalculateScore
 * adds a drop's points to score at once and also to scoreGet, with one pending share per cleared
 * tile in butterflyCount. Each PlayEffectScore call then takes one share and moves scoreUI, the
 * text and the fill bar forward. Start restores score and match count from a resumable save.
 */
#include "progress/ScoreManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/BonusInfo.h"
#include "progress/DataFile.h"
#include "progress/EffectManager.h"
#include "progress/SaveGameManager.h"
#include "progress/TxtScoreEffect.h"
#include "services/AnalyticFacts.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

using namespace engine;

// The table begins at groups of 3, so a group of 5 reads index 2. Smaller groups get the first
// entry, larger ones than the table covers get the last, and an empty table gives 0.
int ScoreManager::GroupPoints(const std::vector<int>& table, int count) {
    if (table.empty()) return 0;
    const int k = count - 3;
    if (k < 0) return table.front();
    if (k >= static_cast<int>(table.size())) {
        Debug::LogError("matchPoint has no entry for a group of " + std::to_string(count));
        return table.back();
    }
    return table[k];
}

// Rounds each share up so that the shares add up exactly: 10 points over 3 calls give 4, 3 and 3.
// With no shares pending, whatever points remain are handed out in one go.
int ScoreManager::TakeShare(int& scoreGet, int& butterflyCount) {
    if (butterflyCount <= 0) {
        const int all = std::max(0, scoreGet);
        scoreGet -= all;
        butterflyCount = 0;
        return all;
    }
    const int share = scoreGet / butterflyCount + (scoreGet % butterflyCount != 0 ? 1 : 0);
    scoreGet -= share;
    butterflyCount -= 1;
    return share;
}

std::string ScoreManager::ScoreText(int shown, int goal) {
    return std::to_string(shown) + "/" + std::to_string(goal);
}

std::vector<int> ScoreManager::LoadPoints(const std::string& file) {
    nlohmann::json j;
    if (!DataFile::Read(file, j) || !j.is_object() || !j.contains("matchPoint") ||
        !j["matchPoint"].is_array())
        return {};
    std::vector<int> out;
    for (const auto& v : j["matchPoint"])
        if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

void ScoreManager::Awake() {
    MonoSingleton::Awake();
    // An object that is not the singleton instance stops here, leaving the analytics hook and the
    // table alone.
    if (instance != this) return;
    // Captures nothing and looks the instance up on every call, so the hook may outlive this
    // object.
    AnalyticFacts::fromScore = [](AnalyticFacts& f) {
        if (!IsAlive()) return;
        f.score = instance->Score();
        f.scoreMatchCount = instance->MatchCount();
    };
    // Points already set on the component take precedence over the file.
    if (matchPoint.empty()) matchPoint = LoadPoints();
}

void ScoreManager::Start() {
    score = 0;
    ScoreUI(0);
    matchCount = 0;
    if (imgFill) imgFill->SetFillAmount(0);
    if (SaveGameManager::IsAlive() && SaveGameManager::instance->DataModel() &&
        SaveGameManager::instance->DataModel()->isSave) {
        const SaveGameModel* m = SaveGameManager::instance->DataModel();
        // Must be set before SetScoreUI, which caps the shown value at score. The bar was just
        // emptied, so it fills up to the saved score.
        score = m->score;
        scoreUI = m->score;
        matchCount = m->matchCount;
        SetScoreUI(score, true);
    }
}

int ScoreManager::Goal() const {
    return goalSource ? goalSource() : 0;
}

float ScoreManager::FillFor(int shown) const {
    const int goal = Goal();
    // Without a goal source Goal() is 0; the bar then stays empty and nothing is divided by zero.
    if (goal <= 0) return 0;
    return Mathf::Clamp01(maxPercentageFill * static_cast<float>(shown) / static_cast<float>(goal));
}

void ScoreManager::ScoreUI(int value) {
    // The display cannot run ahead of the real total, even if a share arrives late.
    scoreUI = std::min(value, score);
    if (txtScore) txtScore->SetText(ScoreText(scoreUI, Goal()));
}

void ScoreManager::SetScoreUI(int value, bool isAnimation) {
    ScoreUI(value);
    if (!imgFill) return;
    const float fill = FillFor(scoreUI);
    // A fill still running would go on writing its old target over the new amount.
    fillTween_.Kill();
    if (!isAnimation) {
        imgFill->SetFillAmount(fill);
        return;
    }
    fillTween_ = TweenFillAmount(imgFill, fill, fillDuration).SetEase(easeScoreFillType);
}

void ScoreManager::RefreshGoal() {
    // IsActive is read before SetScoreUI kills the tween, so a moving bar heads for its new target
    // smoothly and a resting one jumps.
    SetScoreUI(scoreUI, fillTween_.IsActive());
}

// Every group's points count once per group in the drop: groups worth 10 and 20 sum to 30, and two
// groups make that 60. An empty list returns false and leaves the match count alone.
bool ScoreManager::CalculateScore(const std::vector<ScoreEffectParam>& matches) {
    const int n = static_cast<int>(matches.size());
    if (n < 1) return false;
    matchCount += 1;
    if (SoundManager::IsAlive())
        SoundManager::instance->PlaySoundByTypeName(SoundInfoType::MATCHED);
    VibrationManager::Vibrate(HapticTypes::LightImpact);

    int sum = 0;
    for (const auto& m : matches) {
        const int points = GroupPoints(matchPoint, m.count);
        butterflyCount += m.count;
        if (EffectManager::IsAlive())
            if (TxtScoreEffect* fx = EffectManager::instance->EffectScoreSpawn(m.pos))
                fx->SetupAndPlay(points, m);
        sum += points;
    }
    // The bonus shown is what the multiplier adds over the plain sum: in the same example (2 - 1)
    // * 30 = 30 of the 60 points.
    if (n >= 2 && BonusInfo::IsAlive())
        BonusInfo::instance->PlayBonus(ScoreType::COMBO, n, (n - 1) * sum);

    const int gained = n * sum;
    score += gained;
    scoreGet += gained;
    return true;
}

void ScoreManager::PlayEffectScore() {
    // Finishes a punch still running, so the next one does not start from a half-punched scale.
    if (scaleScore.IsActive()) scaleScore.Complete();
    const int share = TakeShare(scoreGet, butterflyCount);
    SetScoreUI(scoreUI + share, true);
    if (txtScore)
        scaleScore = TweenPunchScale(txtScore->transform(),
                                     Vector3(punchScale, punchScale, punchScale), duration, 10, 1);
    if (EffectManager::IsAlive()) EffectManager::instance->PlayScoreEffect();
}

void ScoreManager::RestartGame() {
    score = 0;
    // Passing false stops a running fill and empties the bar at once.
    SetScoreUI(0, false);
    matchCount = 0;
}
