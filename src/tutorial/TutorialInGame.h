#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/TutorialGate.h"
#include "engine/core/MonoSingleton.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "progress/Grid.h"
#include "tutorial/HandBehavior.h"
#include "tutorial/NextStepCondition.h"
#include "tutorial/OrderTransform.h"
#include "tutorial/TutorialMatch.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// The in-level tutorial: decides when a segment runs, advances it step by step on the
// match's events, taps and timers, and presents it: the dimming, the objects lifted above
// it, the speech bubble, the pointing hand, the continue button and the time freeze. The
// steps themselves are TutorialScript.
class TutorialInGame : public engine::MonoSingleton<TutorialInGame>, public TutorialGate {
  public:
    // Which pointer of the speech bubble shows.
    enum class Pos : int { TOP = 0, NONE = 1, BOT = 2 };

    // Authored overlay (content/TutorialOverlayBuilder).
    engine::CanvasGroup* canvasGroup = nullptr;  // fades the bubble, the hand and the button
    engine::RectTransform* rectCanvas = nullptr;
    engine::Image* panelTutorial = nullptr;  // the dimming; catches touches while its flag is on
    engine::Image* imgStopTouch = nullptr;   // swallows every touch while its flag is on
    engine::Button* btnTutorial = nullptr;
    engine::GameObject* objTapToContinue = nullptr;
    engine::CanvasGroup* contextCanvasGroup = nullptr;
    engine::RectTransform* rectContext = nullptr;
    engine::Text* txtContent = nullptr;
    engine::GameObject* imgTopContext = nullptr;
    engine::GameObject* imgBotContext = nullptr;
    engine::Animation* handAnim = nullptr;
    std::string dragAnim = "drag";
    std::string clickAnim = "click";
    engine::AnimationCurve handCurve;
    engine::Color activeColor{0, 0, 0, 0.7f};
    engine::Color deactiveColor{0, 0, 0, 0};
    // The drawing order of the overlay's own layer; lifted objects draw at this + n.
    int overlaySortOrder = 0;

    // Tuning (seconds unless stated).
    float waitForNextStep = 2;
    float pauseTimeOnMatch = 1;
    float offsetXContext = 100;  // units
    float offsetYContext = 100;  // units
    float panelFadeDur = 0.3f;
    float contextScaleDur = 0.3f;
    float delayEachAnim = 0.2f;
    float btnDelayActive = 2;
    float createTileDur = 0.3f;
    float createTileDelayPerUnit = 0.4f;
    float timesaleStartDuration = 0.3f;
    float timesaleEndDuration = 0.5f;
    engine::Ease timescaleStartEase = engine::Ease::InQuad;
    engine::Ease timescaleEndEase = engine::Ease::OutQuad;
    float timeDelayGrassNextContext = 2;
    float grassStopTimeStartDur = 1;
    // Bubble offsets from the point it explains, in the overlay's units.
    engine::Vector3 offsetLvl1Board, offsetLvl1Score, offsetLvl4Rotate, offsetLvl4Board,
        offsetLvl4RotateAdd, offsetLvl5Grass, offsetLvl12Board;

    // The match around the tutorial; the game's own link unless a test set one.
    std::unique_ptr<TutorialMatch> match;

    // State.
    int curStep = 0;  // the step last started
    bool isShowTutorial = false;
    bool isCustomMatch = false;
    NextStepCondition curPassCondition = NextStepCondition::NONE;
    int colAccept = 0, rowAccept = 0;
    int groupTileCanDrag = 0;
    engine::Vector3 startHandPos, endHandPos;
    std::vector<IntGrid> listValue;
    std::vector<engine::Weak<engine::GameObject>> tmpPopupObjs;
    engine::Weak<engine::GameObject> tmpGrassEffect;
    engine::Vector2 borderPosContext;
    engine::Tween handTween;
    float durationHandDrag = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Read by the match (through the gate).
    bool IsShowTutorial() const override { return isShowTutorial; }
    bool IsCustomMatch() const override { return isCustomMatch; }
    int ColAccept() const { return colAccept; }
    int RowAccept() const { return rowAccept; }
    bool IsNotDragTut() const {
        return isCustomMatch && curPassCondition != NextStepCondition::PUT_ON_BOARD;
    }
    // A press is refused: the step forbids drags, or game time stands still (a dragged
    // piece follows the finger on game time, so it would hang under it).
    bool RefusesDrag() const override { return IsNotDragTut() || isTimeFrozen; }
    Advice AdviceNow() const override;

    // Called by the match.
    void CompleteStep(NextStepCondition condition);
    void Notify(Notice notice) override;
    // Whether the level about to start has a segment to show; called at creation and
    // after a cleared level, before the next one is laid out.
    void CheckIsPlayTut() override;

    // Used by the steps.
    void NextStep();
    void OnClickBtn();
    void SetParentForComponent(bool isOn, engine::GameObject* obj, int inSortOrder);
    void SetupCanvas(bool isOn, bool isEnd);
    void SetupContent(bool isOn, engine::Vector3 pos, engine::Vector3 offset, bool isAnim,
                      const std::string& content, Pos direction);
    void SetupBtn(bool isOn);
    void PlayHandAnim(HandBehavior behavior);
    void StopHandAnim();
    void WaitingForNextStep(float waitingTime, std::function<void()> action);
    // Real-time delayed call. This and the game-time wait above belong to the step that
    // starts them: they run only while that step is still the current one.
    void After(float seconds, std::function<void()> action);
    void NextStepAfter(float seconds);
    // Lock: nothing on screen takes a touch. Unlock: only lifted objects do.
    void Lock();
    void Unlock();
    void SetDimCatchesTouches(bool on);
    // Game time to a standstill over `duration`, then `whenFrozen`; and back to normal.
    void Freeze(float duration, std::function<void()> whenFrozen);
    void Unfreeze();
    // Segment off: no segment runs, the next level's preparation may start one; the
    // profile stores `storedStep`.
    void SegmentOff(int storedStep);
    // Everything put back: lifted objects, hand, button, bubble, the screen released and
    // game time running.
    void ClearPresentation();
    void SetPassCondition(NextStepCondition c) { curPassCondition = c; }

    // Read by the dump, the autoplayer and tests.
    bool IsTimeFrozen() const { return isTimeFrozen; }
    bool IsLocked() const;
    bool IsBubbleShown() const;
    std::string BubbleText() const;
    bool IsButtonShown() const;
    bool IsButtonInteractable() const;
    bool IsHandShown() const;
    HandBehavior CurrentHand() const { return handBehavior; }
    bool IsLifted(const engine::GameObject* obj) const;
    int LiftedCount() const { return static_cast<int>(parentDic.size()); }
    // Where the bubble's centre sits in the overlay, for a placement check.
    engine::Vector2 BubbleLocalPos() const;

  private:
    struct Lifted {
        engine::Weak<engine::GameObject> obj;
        OrderTransform order;
    };
    void RunStep(int step);
    // The match's drop road asks and tells through these while the controller lives.
    void RegisterDropHooks();
    void ClearDropHooks();
    // A segment still running when its level was cleared (the grass segment of a level
    // without grass): counted as seen, so later segments start as usual.
    void EndSegmentEarly();
    void PlacePointer(engine::Vector3 target);
    // How far the bubble may move from the overlay's middle.
    void UpdateBorder();
    std::function<void()> ForThisStep(std::function<void()> action);
    void KillBubbleTweens();

    std::vector<Lifted> parentDic;
    bool isTimeFrozen = false;
    HandBehavior handBehavior = HandBehavior::Drag;
    bool handShown = false;
    engine::Tween timeTween, btnTween, canvasTween, panelTween, bubbleScaleTween;
};
