// When a segment runs, how it advances, and the presentation tools the steps use, on the
// authored overlay with a recorded match.
#include "content/TutorialLayout.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "support/TutorialFixture.h"

using namespace engine;

namespace {

using C = NextStepCondition;
using Pos = TutorialInGame::Pos;

// Wake runs a single frame, so everything checked here, the move from step 1 to step 2 included,
// has happened by the end of the first frame.
TEST_F(TutorialTest, NewPlayerStartsLevelOneAtStepOneAndASeenSegmentIsSkipped) {
    Wake(1, 0);
    EXPECT_TRUE(tut->IsShowTutorial());
    EXPECT_TRUE(tut->IsCustomMatch());
    // Step 1 hands the three pieces and gives way to step 2 at once.
    ASSERT_EQ(fake->handed.size(), 1u);
    EXPECT_EQ(fake->handed[0][0], IntGrid::FromRows({{1, 2}}));
    EXPECT_EQ(fake->handed[0][1], IntGrid::FromRows({{1, 0, 0}, {1, 1, 3}}));
    EXPECT_EQ(fake->handed[0][2], IntGrid::FromRows({{0, 3}, {2, 3}}));
    EXPECT_EQ(tut->curStep, 2);
    EXPECT_EQ(tut->curPassCondition, C::PUT_ON_BOARD);
    EXPECT_EQ(tut->RowAccept(), 3);
    EXPECT_EQ(tut->ColAccept(), 2);
    EXPECT_TRUE(tut->IsLocked());
    // Two steps have been entered by now, but just one entry is logged.
    EXPECT_EQ(fake->logged, std::vector<int>{1});
}

TEST_F(TutorialTest, SeenSegmentLeavesTheMatchAloneAndWaitsForTheNextLevel) {
    // A stored step of 8 is past the first segment, so the controller is idle. Other tests wake it
    // the same way to try the overlay tools with no step in the way.
    Wake(1, 8);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_FALSE(tut->IsCustomMatch());
    EXPECT_EQ(tut->curPassCondition, C::PREPARE_STAGE);
    EXPECT_TRUE(fake->handed.empty());
    EXPECT_FALSE(tut->IsNotDragTut());
}

TEST_F(TutorialTest, ClearingLevelThreeStartsTheTurningSegmentOnceLevelFourIsPrepared) {
    Wake(3, 8);
    // The fake's level is changed by hand, as the match would after a win. CheckIsPlayTut then
    // picks the segment from the new level and the stored step: 8 stored makes 9 the current step.
    fake->level = 4;
    tut->CheckIsPlayTut();
    EXPECT_TRUE(tut->IsShowTutorial());
    EXPECT_EQ(tut->curStep, 9);  // nothing runs before the level is laid out
    EXPECT_TRUE(fake->handed.empty());
    tut->CompleteStep(C::PREPARE_STAGE);
    // Steps 9 and 10 are passed inside this one call, with no frame run, and step 11 is where the
    // controller stops to wait for the turn.
    EXPECT_EQ(tut->curStep, 11);
    ASSERT_EQ(fake->handed.size(), 1u);
    EXPECT_EQ(fake->handed[0][1], IntGrid::FromRows({{2}, {2}, {1}}));
    EXPECT_EQ(tut->curPassCondition, C::ROTATE);
}

TEST_F(TutorialTest, ClearingLevelThreeAfterTheTurningSegmentStartsNothing) {
    // The same calls as in the test above; the stored step, 15 in place of 8, is what makes the
    // difference.
    Wake(3, 15);
    fake->level = 4;
    tut->CheckIsPlayTut();
    tut->CompleteStep(C::PREPARE_STAGE);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_TRUE(fake->handed.empty());
}

TEST_F(TutorialTest, EventsOtherThanTheAwaitedOneAreIgnored) {
    Wake(1, 0);
    // Step 2 already waits for the drop after the first frame; the four seconds let its opening
    // play out and show that time alone does not move it on.
    Run(4);
    ASSERT_EQ(tut->curPassCondition, C::PUT_ON_BOARD);
    tut->CompleteStep(C::ROTATE);
    tut->CompleteStep(C::GRASS_GENERATE);
    tut->CompleteStep(C::PREPARE_STAGE);
    // The button's handler is called directly, so it is the awaited condition, not a disabled
    // button, that has to turn it away.
    tut->OnClickBtn();
    EXPECT_EQ(tut->curStep, 2);
    tut->CompleteStep(C::PUT_ON_BOARD);
    EXPECT_EQ(tut->curStep, 3);
}

TEST_F(TutorialTest, DragsAreRefusedWhileAStepWaitsForAnythingButADrop) {
    Wake(1, 0);
    EXPECT_FALSE(tut->IsNotDragTut());  // step 2 waits for the drop
    tut->CompleteStep(C::PUT_ON_BOARD);
    EXPECT_TRUE(tut->IsNotDragTut());  // step 3 waits for the (hidden) button
    // RefusesDrag is the wider question: it is true here because of the awaited condition, and in
    // the next test because of the freeze.
    EXPECT_TRUE(tut->RefusesDrag());
}

TEST_F(TutorialTest, DragsAreRefusedWhileTheComboPauseFreezesTimeThoughADropIsAwaited) {
    Wake(12, 19);
    Run(5);
    tut->CompleteStep(C::PUT_ON_BOARD);
    EXPECT_EQ(tut->curStep, 23);
    // A drop is awaited again at step 23, so the awaited condition alone would let a piece be
    // lifted while time stands still.
    EXPECT_FALSE(tut->IsNotDragTut());
    EXPECT_TRUE(tut->RefusesDrag());
}

TEST_F(TutorialTest, LiftingGivesAnOwnLayerAndATouchReceiverAndPuttingBackRemovesThem) {
    Wake(1, 8);
    GameObject* board = fake->board;
    tut->SetParentForComponent(true, board, 2);
    // The last argument counts up from the overlay's own order, so 2 puts the board two layers
    // above it. LayerOf gives -1 for an object without a sorting canvas of its own.
    EXPECT_EQ(LayerOf(board), TutorialLayout::kOverlayOrder + 2);
    EXPECT_TRUE(board->GetComponent<GraphicRaycaster>());
    EXPECT_TRUE(tut->IsLifted(board));
    // Lifting again replaces the entry: one layer, the new order.
    tut->SetParentForComponent(true, board, 4);
    EXPECT_EQ(LayerOf(board), TutorialLayout::kOverlayOrder + 4);
    EXPECT_EQ(tut->LiftedCount(), 1);
    tut->SetParentForComponent(false, board, 0);
    // A frame runs before the look, so components whose removal waits for the end of the frame are
    // gone.
    Frames(1);
    EXPECT_FALSE(board->GetComponent<Canvas>());
    EXPECT_FALSE(board->GetComponent<GraphicRaycaster>());
    EXPECT_FALSE(tut->IsLifted(board));
    tut->SetParentForComponent(false, fake->scorePanel, 0);  // never lifted: nothing happens
    EXPECT_EQ(tut->LiftedCount(), 0);
}

TEST_F(TutorialTest, OnlyLiftedObjectsTakeTouchesThroughTheDimmingAndALockStopsThemToo) {
    Wake(1, 8);
    int clicks = 0;
    // The button needs a graphic that the raycaster can hit; without the image no tap would reach
    // it, dimmed or not.
    auto* img = fake->board->AddComponent<Image>();
    auto* btn = fake->board->AddComponent<Button>();
    btn->SetTargetGraphic(img);
    btn->onClick.AddListener([&] { ++clicks; });
    // Tap counts y downwards while the canvas counts it upwards, hence the subtraction; at the
    // middle of the window both come to 960.
    const Vector2 onBoard{540, 1920 - 960};
    // The first argument shows or hides the dimming. The second tells whether hiding it also
    // releases the screen, which the last two taps of this test tell apart.
    tut->SetupCanvas(true, false);
    // Gives the dimming time to finish appearing before the first tap.
    Run(0.5);
    Tap(onBoard);
    EXPECT_EQ(clicks, 0);  // the dimming catches it
    tut->SetParentForComponent(true, fake->board, 2);
    Tap(onBoard);
    EXPECT_EQ(clicks, 1);
    tut->Lock();
    Tap(onBoard);
    EXPECT_EQ(clicks, 1);
    tut->Unlock();
    Tap(onBoard);
    EXPECT_EQ(clicks, 2);
    // At a segment's end the screen is released: the match takes touches again.
    tut->SetParentForComponent(false, fake->board, 0);
    tut->SetupCanvas(false, false);
    Run(0.5);
    Tap(onBoard);
    EXPECT_EQ(clicks, 2);  // between two parts the screen stays locked
    tut->SetupCanvas(false, true);
    Tap(onBoard);
    EXPECT_EQ(clicks, 3);
}

TEST_F(TutorialTest, BubbleStaysInsideTheScreenAndShowsTheAskedPointer) {
    Wake(1, 8);
    tut->SetupContent(true, {1070, 1910, 0}, {0, 0, 0}, false, "Edge", Pos::TOP);
    const Vector2 border = tut->borderPosContext;
    // Positions count from the middle of the canvas, and the bubble keeps 50 units from each edge.
    // A bubble 600 wide would get (1080 - 100 - 600) / 2 = 190, which puts its right side at 190 +
    // 300 = 490, 50 short of the edge at 540. The target, 530 right of the middle and 950 above
    // it, lies beyond both limits.
    EXPECT_FLOAT_EQ(border.x, (1080 - 100 - TutorialLayout::kBubbleSize.x) / 2);
    EXPECT_FLOAT_EQ(border.y, (1920 - 100 - TutorialLayout::kBubbleSize.y) / 2);
    EXPECT_FLOAT_EQ(tut->BubbleLocalPos().x, border.x);
    EXPECT_FLOAT_EQ(tut->BubbleLocalPos().y, border.y);
    EXPECT_TRUE(tut->imgTopContext->activeSelf());
    EXPECT_FALSE(tut->imgBotContext->activeSelf());
    EXPECT_EQ(tut->BubbleText(), "Edge");
    // The offset is added after the bubble is put on its point: (540, 960) is the middle.
    tut->SetupContent(true, {540, 960, 0}, {0, 200, 0}, false, "Mid", Pos::BOT);
    EXPECT_FLOAT_EQ(tut->BubbleLocalPos().x, 0);
    EXPECT_FLOAT_EQ(tut->BubbleLocalPos().y, 200);
    EXPECT_FALSE(tut->imgTopContext->activeSelf());
    EXPECT_TRUE(tut->imgBotContext->activeSelf());
    tut->SetupContent(true, {540, 960, 0}, {}, false, "None", Pos::NONE);
    EXPECT_FALSE(tut->imgTopContext->activeSelf());
    EXPECT_FALSE(tut->imgBotContext->activeSelf());
    // Hidden with the animation: it shrinks, then turns invisible.
    tut->SetupContent(false, {}, {}, true, "", Pos::NONE);
    // The call only starts the shrinking, so the bubble still counts as shown until the animation
    // has run.
    EXPECT_TRUE(tut->IsBubbleShown());
    Run(0.4);
    EXPECT_FALSE(tut->IsBubbleShown());
    EXPECT_EQ(tut->BubbleText(), "");
}

TEST_F(TutorialTest, BubblePointerStandsOverWhatItExplains) {
    Wake(1, 8);
    // The bubble is clamped to the right; its pointer slides left to stay over the target.
    tut->SetupContent(true, {820, 400, 0}, {0, 300, 0}, false, "Goal", Pos::TOP);
    // At one canvas unit a pixel, world x can be compared with the target's x directly. The target
    // is 280 right of the middle.
    const float pointerWorldX = tut->imgTopContext->transform()->position().x;
    EXPECT_NEAR(pointerWorldX, 820, 1);
}

TEST_F(TutorialTest, ContinueButtonTakesTapsOnlyAfterItsDelayOfRealTimeEvenWhileFrozen) {
    Wake(5, 15);
    ASSERT_EQ(tut->curStep, 17);
    tut->CompleteStep(C::GRASS_GENERATE);
    ASSERT_EQ(tut->curStep, 18);
    // The frozen state is reported as soon as the step begins, but the time scale is checked only
    // after 1.05 s, when the slowdown is over and the button has appeared.
    EXPECT_TRUE(tut->IsTimeFrozen());
    Run(1.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    ASSERT_TRUE(tut->IsButtonShown());
    const double gameTime = Time::time;
    Run(1.5);
    // The button is visible but dead at this point, and the tap below must be swallowed. It comes
    // alive at some moment between 1.5 s and about 2.1 s after it was first seen.
    EXPECT_FALSE(tut->IsButtonInteractable());
    EXPECT_FALSE(tut->objTapToContinue->activeSelf());
    Tap({540, 960});
    EXPECT_EQ(tut->curStep, 18);
    Run(0.6);
    EXPECT_TRUE(tut->IsButtonInteractable());
    EXPECT_TRUE(tut->objTapToContinue->activeSelf());
    EXPECT_DOUBLE_EQ(Time::time, gameTime);  // game time stood still throughout
    Tap({540, 960});
    EXPECT_EQ(tut->curStep, 19);
}

TEST_F(TutorialTest, ButtonHiddenBeforeItsDelayNeverTurnsOn) {
    Wake(1, 8);
    tut->SetupCanvas(true, false);
    tut->SetupBtn(true);
    Run(1);
    tut->SetupBtn(false);
    // Goes on well after the hiding, so that a delay left running would have time to switch the
    // button on.
    Run(2);
    EXPECT_FALSE(tut->IsButtonShown());
    EXPECT_FALSE(tut->btnTutorial->interactable());
    EXPECT_FALSE(tut->objTapToContinue->activeSelf());
}

TEST_F(TutorialTest, GameTimeWaitsStandStillWhileRealTimeDelaysRunOn) {
    Wake(1, 8);
    tut->isShowTutorial = true;  // a step's timers run only inside a segment
    bool gameWaitDone = false, realDelayDone = false;
    // Slows time to a stop over 0.3 s; the 0.4 s run below outlasts that, so both timers start
    // with the time scale at 0.
    tut->Freeze(0.3f, [] {});
    Run(0.4);
    ASSERT_FLOAT_EQ(Time::timeScale, 0);
    tut->WaitingForNextStep(0.5f, [&] { gameWaitDone = true; });
    tut->After(0.5f, [&] { realDelayDone = true; });
    // Two seconds of real time pass but none of game time, so of two waits of equal length just
    // the real one ends.
    Run(2);
    EXPECT_TRUE(realDelayDone);
    EXPECT_FALSE(gameWaitDone);
    tut->Unfreeze();
    Run(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(tut->IsTimeFrozen());
    // With the time scale back at 1, these 30 frames add 0.5 s of game time, enough for the whole
    // wait even if the speeding up had given nothing.
    Run(0.5);
    EXPECT_TRUE(gameWaitDone);
}

TEST_F(TutorialTest, HandTravelsItsDragPathWhileTimeIsFrozen) {
    Wake(1, 8);
    tut->startHandPos = {200, 260, 0};
    tut->endHandPos = {420, 900, 0};
    tut->Freeze(0.3f, [] {});
    Run(0.5);
    tut->PlayHandAnim(HandBehavior::Drag);
    EXPECT_TRUE(tut->IsHandShown());
    RectTransform* hand = tut->handAnim->transform();
    EXPECT_NEAR(hand->position().x, 200, 0.5f);
    Run(tut->durationHandDrag * 0.6);
    const Vector3 mid = hand->position();
    // Loose limits, so the easing of the path may change: at a steady pace the hand would be near
    // (332, 644) after 0.6 of the way from (200, 260) to (420, 900).
    EXPECT_GT(mid.x, 250);
    EXPECT_GT(mid.y, 300);
    EXPECT_TRUE(tut->handAnim->IsPlaying("drag"));
    // It starts over from the start point, endlessly.
    Run(tut->durationHandDrag * 0.45);
    // 0.6 and 0.45 make 1.05 rounds, so the hand is just into its second trip and back near the
    // start.
    EXPECT_LT(hand->position().x, mid.x);
    tut->PlayHandAnim(HandBehavior::Click);
    EXPECT_TRUE(tut->handAnim->IsPlaying("click"));
    Run(0.5);
    EXPECT_NEAR(hand->position().x, 200, 0.5f);  // a tap stays in place
    tut->StopHandAnim();
    EXPECT_FALSE(tut->IsHandShown());
    EXPECT_FALSE(tut->handAnim->isPlaying());
}

TEST_F(TutorialTest, ControllerGoingAwayMidFreezeLeavesTheGameRunning) {
    Wake(5, 15);
    tut->CompleteStep(C::GRASS_GENERATE);
    Run(1.2);
    // The time scale is global and outlives the controller, so a controller destroyed now has to
    // put it back itself or the game would stay stopped.
    ASSERT_FLOAT_EQ(Time::timeScale, 0);
    Object::Destroy(tut->gameObject());
    Frames(1);
    // The object is gone after that frame, so the check goes through the static IsAlive and not
    // through tut.
    EXPECT_FALSE(TutorialInGame::IsAlive());
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(TutorialTest, GrassLevelClearedBeforeAnyGrassCountsAsSeenSoLevelTwelveStillTeaches) {
    Wake(5, 15);
    ASSERT_EQ(tut->curPassCondition, C::GRASS_GENERATE);
    tut->CompleteStep(C::PUT_ON_BOARD);  // drops without grass leave it waiting
    EXPECT_EQ(tut->curStep, 17);
    fake->level = 6;
    // The level has moved on while step 17 still waits for grass, so this check closes the segment
    // instead of leaving it open.
    tut->CheckIsPlayTut();
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(tut->curPassCondition, C::PREPARE_STAGE);
    // The stored step jumps from 15 to 19, the same value the combo test above wakes level 12
    // with.
    EXPECT_EQ(fake->stored, 19);
    tut->CompleteStep(C::PREPARE_STAGE);
    EXPECT_FALSE(tut->IsShowTutorial());
    fake->level = 12;
    tut->CheckIsPlayTut();
    tut->CompleteStep(C::PREPARE_STAGE);
    EXPECT_EQ(tut->curStep, 22);
    // A single hand in the whole test: the grass segment and level 6 gave out no pieces, so this
    // one belongs to level 12.
    ASSERT_EQ(fake->handed.size(), 1u);
    EXPECT_EQ(fake->handed[0][0], IntGrid::FromRows({{1}, {2}}));
}

}  // namespace
