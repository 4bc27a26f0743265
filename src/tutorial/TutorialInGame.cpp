/*
 * Runs the tutorial as a small state machine: curStep names the running step and curPassCondition
 * what it waits for. Awake picks a segment and Start runs its first step; after that, match
 * notices, drop hooks, button taps and timers lead to NextStep, which hands the new number to the
 * script. Steps call back into the presentation methods here. Delayed actions are tied to the step
 * that made them, and ending a segment clears the presentation and then waits for the next level
 * to be prepared.
 */
#include "tutorial/TutorialInGame.h"

#include <algorithm>

#include "core/DropHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Animation.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/LvlStep.h"
#include "tutorial/MatchTutorialLink.h"
#include "tutorial/TutorialScript.h"

using namespace engine;

namespace {
// How far the bubble's pointer may slide from the bubble's middle towards its ends.
constexpr float kPointerEdgeMargin = 70;
}  // namespace

void TutorialInGame::Awake() {
    MonoSingleton::Awake();
    // A duplicate stops here, before it can take over the gate or the drop hooks from the live
    // instance.
    if (instance != this) return;
    if (!match) match = std::make_unique<MatchTutorialLink>();
    TutorialGate::Register(this);
    RegisterDropHooks();
    if (handAnim) handAnim->gameObject()->SetActive(false);
    if (btnTutorial) {
        btnTutorial->gameObject()->SetActive(false);
        Weak<TutorialInGame> self(this);
        btnTutorial->onClick.AddListener([self] {
            if (TutorialInGame* t = self.get()) t->OnClickBtn();
        });
    }
    if (objTapToContinue) objTapToContinue->SetActive(false);
    // The stored step must be loaded before the check below, which compares the segments against
    // curStep. Both happen in Awake, so the match can already ask whether it is scripted before
    // Start runs.
    curStep = match->StoredTutorialStep();
    CheckIsPlayTut();
    if (handAnim)
        if (const AnimationClip* clip = handAnim->GetClip(dragAnim))
            durationHandDrag = clip->length;
}

// Half the free space on each axis: an overlay 1080 wide with a 600 wide bubble and an offset of
// 100 leaves (1080 - 100 - 600) / 2 = 190 to either side. The floor of zero matters because
// std::clamp is undefined when its lower bound exceeds the upper.
void TutorialInGame::UpdateBorder() {
    if (!rectCanvas || !rectContext) return;
    const Vector2 overlay = rectCanvas->size(), bubble = rectContext->size();
    borderPosContext = {std::max(0.f, (overlay.x - offsetXContext - bubble.x) * 0.5f),
                        std::max(0.f, (overlay.y - offsetYContext - bubble.y) * 0.5f)};
}

void TutorialInGame::Start() {
    UpdateBorder();
    if (isShowTutorial)
        NextStep();
    else
        curPassCondition = NextStepCondition::PREPARE_STAGE;
}

void TutorialInGame::OnDestroy() {
    // A duplicate never registered, so its destruction must not unhook the live instance.
    if (instance == this) {
        TutorialGate::Unregister(this);
        ClearDropHooks();
        // A tutorial that goes away mid-freeze must not leave the game standing still.
        timeTween.Kill();
        // The flag stays on while time eases back to normal, so a half-restored time scale is
        // reset here too.
        if (isTimeFrozen) Time::timeScale = 1;
        handTween.Kill();
        btnTween.Kill();
        canvasTween.Kill();
        panelTween.Kill();
        bubbleScaleTween.Kill();
    }
    MonoSingleton::OnDestroy();
}

// Picks the segment for the current level. At level 4 with step 8 stored, the segment starting at
// 10 is unseen, so curStep becomes 9 and the next NextStep runs step 10. This only arms the
// segment; Start or the PrepareStage notice sets it going.
void TutorialInGame::CheckIsPlayTut() {
    if (isShowTutorial) EndSegmentEarly();
    const auto segment = TutorialSegments::Unseen(match->CurrentLevel(), curStep);
    if (!segment) {
        isShowTutorial = false;
        return;
    }
    isShowTutorial = true;
    curStep = segment->step - 1;
    isCustomMatch = segment->isCustomMatch;
}

// In the segment starting at 17, an early end at step 18 stores 21 - 2 = 19. That marks 17 as seen
// and leaves 21 unseen. curStep takes the same value because CheckIsPlayTut compares against it
// right afterwards.
void TutorialInGame::EndSegmentEarly() {
    const auto segment = TutorialSegments::Of(curStep);
    const int stored = segment ? TutorialSegments::StoredWhenEnded(segment->step) : curStep;
    ClearPresentation();
    SegmentOff(stored);
    curStep = stored;
}

// The number goes up before the step runs, so timers started by the step are bound to the new
// number.
void TutorialInGame::NextStep() {
    curStep += 1;
    RunStep(curStep);
}

void TutorialInGame::RunStep(int step) {
    TutorialScript::Run(*this, step);
}

// Events the step isn't waiting for are dropped, so the match can report every drop or turn
// without knowing the script.
void TutorialInGame::CompleteStep(NextStepCondition condition) {
    if (condition == curPassCondition && isShowTutorial) NextStep();
}

// The hooks capture nothing and look the singleton up on each call, so they hold no pointer that
// could go stale.
void TutorialInGame::RegisterDropHooks() {
    DropHooks::isScriptedMatch = [] {
        return TutorialInGame::IsAlive() && TutorialInGame::instance->IsCustomMatch();
    };
    DropHooks::scriptedAnchor = []() -> std::optional<Vector2Int> {
        if (!TutorialInGame::IsAlive() || !TutorialInGame::instance->IsCustomMatch())
            return std::nullopt;
        const TutorialInGame& t = *TutorialInGame::instance;
        // The anchor is packed as row first, then column.
        return Vector2Int{t.RowAccept(), t.ColAccept()};
    };
    DropHooks::tellTutorial = [] {
        if (TutorialInGame::IsAlive())
            TutorialInGame::instance->CompleteStep(NextStepCondition::PUT_ON_BOARD);
    };
}

void TutorialInGame::ClearDropHooks() {
    DropHooks::isScriptedMatch = nullptr;
    DropHooks::scriptedAnchor = nullptr;
    DropHooks::tellTutorial = nullptr;
}

void TutorialInGame::Notify(Notice notice) {
    switch (notice) {
        case Notice::Rotate:
            return CompleteStep(NextStepCondition::ROTATE);
        case Notice::GrassGenerate:
            return CompleteStep(NextStepCondition::GRASS_GENERATE);
        case Notice::PrepareStage:
            return CompleteStep(NextStepCondition::PREPARE_STAGE);
    }
}

// Slot and anchor are filled in for every kind of advice, but they describe a requested move only
// for Drop and Rotate.
TutorialGate::Advice TutorialInGame::AdviceNow() const {
    using Kind = Advice::Kind;
    auto advise = [this](Kind kind) {
        Advice a;
        a.kind = kind;
        a.slot = groupTileCanDrag;
        a.anchor = {rowAccept, colAccept};
        return a;
    };
    if (!isShowTutorial) return advise(Kind::Free);
    // Nothing to do while the step sets up, explains or stands still.
    const bool dimCatches = panelTutorial && panelTutorial->raycastTarget();
    // An unscripted segment leaves the player free unless something blocks touches or time is
    // stopped.
    if (!isCustomMatch)
        return advise(isTimeFrozen || IsLocked() || dimCatches ? Kind::Hold : Kind::Free);
    // In a scripted match the pointing hand signals that the step is ready for its move; until it
    // shows, the advice is to hold.
    if (IsLocked() || isTimeFrozen || !IsHandShown()) return advise(Kind::Hold);
    if (curPassCondition == NextStepCondition::PUT_ON_BOARD) return advise(Kind::Drop);
    if (curPassCondition == NextStepCondition::ROTATE) return advise(Kind::Rotate);
    return advise(Kind::Hold);
}

void TutorialInGame::OnClickBtn() {
    if (curPassCondition == NextStepCondition::BTN_TUT_CLICK && isShowTutorial) NextStep();
}

// Lifts an object above the dimming or puts it back. Lifting one that is already lifted reuses its
// components and only changes its order, so no second canvas is added. Putting back an object that
// isn't lifted does nothing.
void TutorialInGame::SetParentForComponent(bool isOn, GameObject* obj, int inSortOrder) {
    if (!obj) return;
    auto it = std::find_if(parentDic.begin(), parentDic.end(),
                           [obj](const Lifted& l) { return l.obj.get() == obj; });
    if (isOn) {
        Lifted entry{obj, {}};
        if (it != parentDic.end()) {
            entry = *it;
            parentDic.erase(it);
        }
        OrderTransform& o = entry.order;
        // A canvas already marked for destruction is about to vanish, so a fresh one is added
        // instead of reusing it.
        if (!o.canvas || o.canvas->IsDestroying()) o.canvas = obj->AddComponent<Canvas>();
        o.canvas->SetOverrideSorting(true);
        o.canvas->SetSortingOrder(overlaySortOrder + inSortOrder);
        if (!o.graphicRaycaster || o.graphicRaycaster->IsDestroying())
            o.graphicRaycaster = obj->AddComponent<GraphicRaycaster>();
        parentDic.push_back(entry);
        return;
    }
    if (it == parentDic.end()) return;
    if (it->obj.get()) {
        Object::Destroy(it->order.graphicRaycaster);
        Object::Destroy(it->order.canvas);
    }
    parentDic.erase(it);
}

bool TutorialInGame::IsLifted(const GameObject* obj) const {
    return std::any_of(parentDic.begin(), parentDic.end(),
                       [obj](const Lifted& l) { return l.obj.get() == obj; });
}

// With isOn the overlay shows and the dimming catches touches. With both flags false it fades out
// but the dimming still catches them, which suits a pause between steps; only isEnd gives the
// board back. The fades ignore the time scale, so they finish during a freeze.
void TutorialInGame::SetupCanvas(bool isOn, bool isEnd) {
    canvasTween.Kill();
    panelTween.Kill();
    if (canvasGroup) {
        canvasTween = TweenFade(canvasGroup, isOn ? 1.f : 0.f, panelFadeDur).SetUpdate(true);
        canvasGroup->SetBlocksRaycasts(isOn);
        canvasGroup->SetInteractable(isOn);
    }
    if (panelTutorial) {
        panelTutorial->SetRaycastTarget(isOn || !isEnd);
        panelTween = TweenColor(panelTutorial, isOn ? activeColor : deactiveColor, panelFadeDur)
                         .SetUpdate(true);
    }
}

void TutorialInGame::KillBubbleTweens() {
    bubbleScaleTween.Kill();
}

void TutorialInGame::SetupContent(bool isOn, Vector3 pos, Vector3 offset, bool isAnim,
                                  const std::string& content, Pos direction) {
    if (!rectContext) return;
    // A pending hide would otherwise set alpha to 0 on a bubble that has just been shown again.
    KillBubbleTweens();
    if (!isOn) {
        if (contextCanvasGroup && contextCanvasGroup->alpha() <= 0) return;  // already hidden
        if (!isAnim) {
            if (contextCanvasGroup) contextCanvasGroup->SetAlpha(0);
            return;
        }
        // A pop-in cut short may have left the bubble at a partial scale, so the shrink starts
        // from full size.
        rectContext->SetLocalScale(Vector3::one());
        Weak<CanvasGroup> group(contextCanvasGroup);
        bubbleScaleTween = TweenScale(rectContext, 0.f, contextScaleDur)
                               .SetEase(Ease::InBack)
                               .SetUpdate(true)
                               .OnComplete([group] {
                                   if (CanvasGroup* g = group.get()) g->SetAlpha(0);
                               });
        return;
    }
    UpdateBorder();  // a resized window may have changed the overlay's shape
    if (contextCanvasGroup) contextCanvasGroup->SetAlpha(1);
    if (txtContent) txtContent->SetText(content);
    rectContext->SetPosition(pos);
    // The target is placed in world space, then shifted and limited in local units. With a limit
    // of 190, a local x of 250 plus an offset of 20 is held at 190.
    Vector3 local = rectContext->localPosition() + offset;
    local.x = std::clamp(local.x, -borderPosContext.x, borderPosContext.x);
    local.y = std::clamp(local.y, -borderPosContext.y, borderPosContext.y);
    rectContext->SetLocalPosition(local);
    if (isAnim) {
        rectContext->SetLocalScale(Vector3::zero());
        bubbleScaleTween =
            TweenScale(rectContext, 1.f, contextScaleDur).SetEase(Ease::OutBack).SetUpdate(true);
    } else {
        rectContext->SetLocalScale(Vector3::one());
    }
    if (imgTopContext) imgTopContext->SetActive(direction == Pos::TOP);
    if (imgBotContext) imgBotContext->SetActive(direction == Pos::BOT);
    // The pointer gets the original target, not the clamped position, so it still points there
    // when the bubble was pushed inwards.
    PlacePointer(pos);
}

void TutorialInGame::PlacePointer(Vector3 target) {
    // The pointer slides along the bubble's edge to stand over what the bubble explains.
    // Measured in the bubble's parent: the bubble itself may be scaled to nothing now.
    RectTransform* parent = rectContext->parent();
    const float targetX = parent ? parent->InverseTransformPoint(target).x : target.x;
    // A 600 wide bubble allows 300 - 70 = 230 each way. With its centre at 190, a target at 250
    // puts the pointer at 60, and one at 500 is held at 230.
    const float half = std::max(0.f, rectContext->size().x * 0.5f - kPointerEdgeMargin);
    const float x = std::clamp(targetX - rectContext->localPosition().x, -half, half);
    for (GameObject* p : {imgTopContext, imgBotContext})
        if (p) {
            Vector3 lp = p->transform()->localPosition();
            p->transform()->SetLocalPosition({x, lp.y, lp.z});
        }
}

// The button appears at once but takes taps only after btnDelayActive, when the hint appears too.
// Killing the old delay first keeps an earlier call from enabling a button that was just hidden or
// shown anew.
void TutorialInGame::SetupBtn(bool isOn) {
    btnTween.Kill();
    if (!btnTutorial) return;
    if (objTapToContinue) objTapToContinue->SetActive(false);
    btnTutorial->gameObject()->SetActive(isOn);
    btnTutorial->SetInteractable(false);
    if (!isOn) return;
    Weak<Button> btn(btnTutorial);
    Weak<GameObject> hint(objTapToContinue);
    btnTween = Tweens::DelayedCall(btnDelayActive, [btn, hint] {
                   if (Button* b = btn.get()) b->SetInteractable(true);
                   if (GameObject* h = hint.get()) h->SetActive(true);
               }).SetLink(this);
}

// Restarts the hand from startHandPos, which must be set beforehand along with endHandPos for a
// drag. A click stays at the start point and ignores the end.
void TutorialInGame::PlayHandAnim(HandBehavior behavior) {
    if (!handAnim) return;
    RectTransform* hand = handAnim->transform();
    hand->SetAsLastSibling();
    handTween.Kill();
    handAnim->Stop();
    handBehavior = behavior;
    handShown = true;
    // The hand moves in its parent's space, so a refitted window keeps it on its path.
    RectTransform* parent = hand->parent();
    const Vector3 from = parent ? parent->InverseTransformPoint(startHandPos) : startHandPos;
    const Vector3 to = parent ? parent->InverseTransformPoint(endHandPos) : endHandPos;
    hand->SetLocalPosition(from);
    hand->gameObject()->SetActive(true);
    if (behavior == HandBehavior::Click) {
        handAnim->Play(clickAnim);
        return;
    }
    handTween = TweenLocalMove(hand, to, durationHandDrag)
                    .SetEase(handCurve)
                    .SetLoops(-1, LoopType::Restart)
                    .SetUpdate(true);
    handAnim->Play(dragAnim);
}

void TutorialInGame::StopHandAnim() {
    handTween.Kill();
    // Cleared before the null check, so the state is right even without a hand object.
    handShown = false;
    if (!handAnim) return;
    handAnim->Stop();
    handAnim->gameObject()->SetActive(false);
}

std::function<void()> TutorialInGame::ForThisStep(std::function<void()> action) {
    // A step's timers die with the step: a segment ended early runs none of them.
    Weak<TutorialInGame> self(this);
    // The number is taken when the wrapper is made: an action made in step 5 does nothing once
    // step 6 has begun or the segment is off.
    const int step = curStep;
    return [self, step, action = std::move(action)] {
        TutorialInGame* t = self.get();
        if (t && t->isShowTutorial && t->curStep == step && action) action();
    };
}

void TutorialInGame::WaitingForNextStep(float waitingTime, std::function<void()> action) {
    // The lambda captures nothing because its closure is gone by the time the coroutine resumes;
    // the parameters are copied into the coroutine's own frame and survive the wait.
    auto timer = [](float seconds, std::function<void()> fn) -> Routine {
        co_await WaitForSeconds(seconds);
        fn();
    };
    StartCoroutine(timer(waitingTime, ForThisStep(std::move(action))));
}

void TutorialInGame::After(float seconds, std::function<void()> action) {
    Tweens::DelayedCall(seconds, ForThisStep(std::move(action))).SetLink(this);
}

void TutorialInGame::NextStepAfter(float seconds) {
    // Capturing this directly works because the wrapper checks that the object still exists before
    // it runs the action.
    After(seconds, [this] { NextStep(); });
}

void TutorialInGame::Lock() {
    if (imgStopTouch) imgStopTouch->SetRaycastTarget(true);
    SetDimCatchesTouches(true);
}

void TutorialInGame::SetDimCatchesTouches(bool on) {
    if (panelTutorial) panelTutorial->SetRaycastTarget(on);
}

// The dimming's own flag is left as it was, so after a Lock it goes on catching touches until
// SetupCanvas or SetDimCatchesTouches changes it.
void TutorialInGame::Unlock() {
    if (imgStopTouch) imgStopTouch->SetRaycastTarget(false);
}

bool TutorialInGame::IsLocked() const {
    return imgStopTouch && imgStopTouch->raycastTarget();
}

void TutorialInGame::Freeze(float duration, std::function<void()> whenFrozen) {
    timeTween.Kill();
    // Set at the start of the slowdown, not its end, so drags are refused while time is still
    // running down.
    isTimeFrozen = true;
    timeTween = Tweens::To([] { return Time::timeScale; }, [](float v) { Time::timeScale = v; },
                           0.f, duration)
                    .SetEase(timescaleStartEase)
                    .SetUpdate(true)
                    .SetLink(this)
                    .OnComplete(ForThisStep(std::move(whenFrozen)));
}

// Starts from the current time scale, so it can interrupt a freeze halfway. Drags stay refused
// until the ease completes, when the flag clears.
void TutorialInGame::Unfreeze() {
    timeTween.Kill();
    Weak<TutorialInGame> self(this);
    timeTween = Tweens::To([] { return Time::timeScale; }, [](float v) { Time::timeScale = v; },
                           1.f, timesaleEndDuration)
                    .SetEase(timescaleEndEase)
                    .SetUpdate(true)
                    .SetLink(this)
                    .OnComplete([self] {
                        if (TutorialInGame* t = self.get()) t->isTimeFrozen = false;
                    });
}

void TutorialInGame::ClearPresentation() {
    while (!parentDic.empty()) {
        // An entry whose object has died can't be found by pointer, so it is popped directly;
        // otherwise this loop would never end.
        if (GameObject* obj = parentDic.back().obj.get())
            SetParentForComponent(false, obj, 0);
        else
            parentDic.pop_back();
    }
    tmpPopupObjs.clear();
    StopHandAnim();
    SetupBtn(false);
    SetupContent(false, {}, {}, true, "", Pos::NONE);
    Unlock();
    // Turns the dimming's touch flag off, which Unlock alone does not do.
    SetupCanvas(false, true);
    if (isTimeFrozen) Unfreeze();
}

// Clearing isShowTutorial also silences the step's pending timers. With the condition on
// PREPARE_STAGE, the next PrepareStage notice starts a segment if CheckIsPlayTut has armed one by
// then. curStep is left to the caller.
void TutorialInGame::SegmentOff(int storedStep) {
    isShowTutorial = false;
    isCustomMatch = false;
    curPassCondition = NextStepCondition::PREPARE_STAGE;
    match->StoreTutorialStep(storedStep);
}

// Both alpha and scale count: the pop-in starts at scale zero with full alpha, and the shrink
// reaches zero before alpha is cleared.
bool TutorialInGame::IsBubbleShown() const {
    return contextCanvasGroup && contextCanvasGroup->alpha() > 0 && rectContext &&
           rectContext->localScale().x > 0;
}

std::string TutorialInGame::BubbleText() const {
    return IsBubbleShown() && txtContent ? txtContent->text() : std::string();
}

bool TutorialInGame::IsButtonShown() const {
    return btnTutorial && btnTutorial->gameObject()->activeInHierarchy();
}

// The button's own flag isn't enough, since a faded-out canvas group or a lock above it also keeps
// taps away.
bool TutorialInGame::IsButtonInteractable() const {
    return IsButtonShown() && btnTutorial->interactable() && canvasGroup &&
           canvasGroup->interactable() && canvasGroup->blocksRaycasts() && !IsLocked();
}

bool TutorialInGame::IsHandShown() const {
    return handShown && handAnim && handAnim->gameObject()->activeInHierarchy();
}

Vector2 TutorialInGame::BubbleLocalPos() const {
    return rectContext ? Vector2(rectContext->localPosition()) : Vector2{};
}
