/*
 * Shows the end-of-match banner and then hands over to the result popup. ShowForEndState opens it
 * and sets the wording, ShowPopup starts the fade and rise, and the end of the rise starts the
 * fade out and the closing timer. ClosePopup reads the match state afresh, so the result follows
 * how things stand at closing time and not at opening. Score, goal and level are also read only
 * then.
 */
#include "ui/OutOfSpacePU.h"

#include "core/GoalManager.h"
#include "core/InGameState.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "progress/DifficultyManager.h"
#include "progress/ScoreManager.h"
#include "ui/CompleteLevelPU.h"
#include "ui/FailedLevelPU.h"
#include "ui/PopupManager.h"

using namespace engine;

OutOfSpacePU* OutOfSpacePU::ShowForEndState(MatchEnd isGameOver) {
    if (isGameOver == MatchEnd::Playing || !PopupManager::IsAlive()) return nullptr;
    auto* pu = PopupManager::instance->ShowPopup<OutOfSpacePU>(PUType::OUT_OF_SPACE);
    // Every ended state other than LevelCleared gets the out-of-space wording.
    if (pu) pu->Setup(isGameOver == MatchEnd::LevelCleared ? kLevelClearText : kOutOfSpaceText);
    return pu;
}

void OutOfSpacePU::Setup(const std::string& input) {
    if (txtNotiInfo) txtNotiInfo->SetText(input);
}

void OutOfSpacePU::OnEnable() {
    // Taken once, before the first rise, so that repeated showings do not start from an already
    // raised text.
    if (isGetStartPos || !txtNotiInfo) return;
    isGetStartPos = true;
    yStartPos = txtNotiInfo->rectTransform()->anchoredPosition().y;
}

// Used both on showing and on closing: a timer left from an earlier showing would close the next
// one too early.
void OutOfSpacePU::KillTweens() {
    fadeIn_.Kill();
    rise_.Kill();
    fadeOut_.Kill();
    timer_.Kill();
}

void OutOfSpacePU::ShowPopup() {
    KillTweens();
    // Blocks touches to what lies beneath, but the banner's own controls stay inactive.
    SetFader(1, true, false);
    isNowActive = true;
    if (!txtNotiInfo) return;
    RectTransform* rt = txtNotiInfo->rectTransform();
    rt->SetAnchoredPosition({rt->anchoredPosition().x, yStartPos});
    if (objText) {
        objText->SetAlpha(0);
        fadeIn_ = TweenFade(objText, 1.f, startFadeDuration).SetDelay(startDelay);
    }
    // With the default values the text rises from 0.5 s to 1.5 s, fades out from 2 s to 2.5 s, and
    // the timer closes the banner at 2.5 s. Fade and timer both count from the end of the rise, so
    // a change to animDuration shifts them together.
    rise_ = TweenAnchorPosY(rt, yStartPos + yDeltaPos, animDuration)
                .SetEase(Ease::OutBack)
                .SetDelay(startDelay)
                .SetLink(this)
                .OnComplete([this] {
                    if (objText)
                        fadeOut_ = TweenFade(objText, 0.f, fadeDuration).SetDelay(delayFade);
                    timer_ = Tweens::DelayedCall(
                                 delayTime, [this] { ClosePopup(); }, true)
                                 .SetLink(this);
                });
}

void OutOfSpacePU::ClosePopup() {
    // Closed once per showing: a close by hand must not let the timer open the result again.
    if (!isNowActive) return;
    KillTweens();
    // The base close takes the banner off the active list and runs its close callbacks before the
    // end state is read, so a callback that changes the state decides what follows.
    PopupBase::ClosePopup();
    if (!InGameState::IsAlive() || !PopupManager::IsAlive()) return;
    const MatchEnd state = InGameState::instance->IsGameOver();
    if (state == MatchEnd::Playing) return;  // revived meanwhile
    // A manager that is not alive counts as 0, so the result popup can still open.
    int lvl = DifficultyManager::IsAlive() ? DifficultyManager::instance->CurIndexLevel() : 0;
    int goal = GoalManager::IsAlive() ? GoalManager::instance->ScoreGoal() : 0;
    int score = ScoreManager::IsAlive() ? ScoreManager::instance->Score() : 0;
    if (state == MatchEnd::LevelCleared) {
        if (auto* pu = PopupManager::instance->ShowPopup<CompleteLevelPU>(PUType::COMPLETE_LVL))
            pu->Setup(lvl, goal, score);
    } else if (auto* pu = PopupManager::instance->ShowPopup<FailedLevelPU>(PUType::FAILED_LVL)) {
        pu->Setup(lvl, goal, score);
    }
}
