// The four segments step by step on a recorded match: what each step puts on the board
// and the tray, what it lifts, says and waits for, and what the segment stores.
#include "content/TutorialLayout.h"
#include "support/TutorialFixture.h"

using namespace engine;

namespace {

using C = NextStepCondition;
using Tile = FakeTutorialMatch::Tile;
// Expected layers are written as offsets from the overlay's order, so the checks hold wherever the
// overlay sits. Lifted objects are expected at +1 to +4, and LayerOf gives -1 for a grass cell
// once it has been put back.
constexpr int kBase = TutorialLayout::kOverlayOrder;

class ScriptTest : public TutorialTest {
  protected:
    // Runs until the step is current, noting every step passed on the way.
    bool ReachStep(int step, double seconds = 20) {
        // The current step is noted before it is compared, so the target step lands in visited
        // too, and a step that lasts many polls is noted once.
        return RunUntil(
            [&] {
                if (visited.empty() || visited.back() != tut->curStep)
                    visited.push_back(tut->curStep);
                return tut->curStep == step;
            },
            seconds);
    }
    // The awaited drop or turn, once the step has let go of the screen.
    void WhenUnlocked(C condition) {
        // A failed ASSERT leaves only this helper, which must return void for it to compile; the
        // calling test carries on with its next line.
        ASSERT_TRUE(RunUntil([&] { return !tut->IsLocked() && tut->IsHandShown(); }));
        ASSERT_EQ(tut->curPassCondition, condition);
        // The condition is reported straight to the tutorial with no drag or turn made, so the
        // fake board doesn't change and only the script's reaction is tested.
        tut->CompleteStep(condition);
    }
    std::vector<int> visited;
};

TEST_F(ScriptTest, LevelOneTeachesTheDropTheScoreAndTheGoal) {
    Wake(1, 0);
    // Step 2: two game seconds, then the tiles and the lifted board and piece.
    Run(1.9);
    EXPECT_TRUE(fake->tiles.empty());
    // 1.9 s without tiles and tiles by 2.1 s bracket the two second wait, so starting too early
    // fails just as starting too late does.
    Run(0.2);
    // Each entry begins with row, column and value and ends with the delay, which grows by 0.4 per
    // tile: 0.4 for the first, 0.8 for the second.
    EXPECT_EQ(fake->tiles, (std::vector<Tile>{{2, 3, 2, 0.3f, 0.4f}, {4, 3, 2, 0.3f, 0.8f}}));
    EXPECT_EQ(LayerOf(fake->board), kBase + 2);
    EXPECT_EQ(LayerOf(fake->pieces[0]), kBase + 3);
    EXPECT_TRUE(tut->IsLocked());
    EXPECT_FALSE(tut->IsBubbleShown());
    Run(1.35);
    EXPECT_EQ(tut->BubbleText(), "Match <color=#fc7121>same-color</color> tiles to score");
    EXPECT_TRUE(tut->imgBotContext->activeSelf());
    // Piece 0 is {{1, 2}}. Anchored at (3, 2), it puts its 2 on (3, 3), between the 2s at (2, 3)
    // and (4, 3), and that makes the match.
    EXPECT_EQ(fake->glowing, (std::vector<Vector2Int>{{3, 2}, {3, 3}}));
    // The bubble and the glow come before the lock opens, so a shown bubble doesn't mean the step
    // accepts a drop yet; WhenUnlocked waits for that.
    EXPECT_TRUE(tut->IsLocked());
    EXPECT_EQ(tut->startHandPos, fake->GroupPos(0, false));
    // The piece covers two cells, so the hand ends halfway between their centres and not on the
    // anchor cell.
    EXPECT_EQ(tut->endHandPos, (fake->HolderComPos(3, 2) + fake->HolderComPos(3, 3)) / 2.f);
    WhenUnlocked(C::PUT_ON_BOARD);

    // Step 3: the score stands still for a moment; no button, no drags.
    EXPECT_EQ(tut->curStep, 3);
    EXPECT_TRUE(fake->glowing.empty());
    EXPECT_FALSE(tut->IsHandShown());
    EXPECT_FALSE(tut->IsButtonShown());
    // Step 3 has nothing to tap or drop, so it must end by itself. What step 2 lifted has to be
    // down again when step 4 begins.
    ASSERT_TRUE(ReachStep(4, 1.5));
    EXPECT_EQ(tut->LiftedCount(), 0);
    // Step 4: after two game seconds the score panel is lifted and explained.
    ASSERT_TRUE(RunUntil([&] { return tut->BubbleText() == "Your score"; }, 4));
    EXPECT_EQ(LayerOf(fake->scorePanel), kBase + 1);
    EXPECT_TRUE(tut->imgTopContext->activeSelf());
    ASSERT_TRUE(TapContinueWhenReady());

    // Step 5: the bigger match.
    EXPECT_EQ(tut->curStep, 5);
    EXPECT_FALSE(tut->IsLifted(fake->scorePanel));
    EXPECT_EQ(tut->RowAccept(), 3);
    EXPECT_EQ(tut->ColAccept(), 1);
    // This is the slot index of the one piece the step lets the player drag; the accepted row and
    // column above are its anchor cell.
    EXPECT_EQ(tut->groupTileCanDrag, 1);
    ASSERT_TRUE(RunUntil([&] { return tut->IsBubbleShown(); }, 1));
    EXPECT_EQ(tut->BubbleText(), "Match <color=#fc7121>more tiles at once</color> for more score");
    EXPECT_EQ(LayerOf(fake->pieces[1]), kBase + 3);
    // One cell glows for each filled cell of piece 1, {{1, 0, 0}, {1, 1, 3}}. Anchored at (3, 1),
    // it covers (3, 1), (4, 1), (4, 2) and (4, 3), and its three 1s join the 1 left at (3, 2).
    EXPECT_EQ(fake->glowing.size(), 4u);
    WhenUnlocked(C::PUT_ON_BOARD);
    // Step 6 passes by itself, as step 3 did, before step 7 explains the new score.
    ASSERT_TRUE(ReachStep(7, 2));
    ASSERT_TRUE(RunUntil([&] { return tut->BubbleText() == "Your new score"; }, 4));
    ASSERT_TRUE(TapContinueWhenReady());

    // Step 8: the goal.
    ASSERT_TRUE(RunUntil([&] { return tut->IsBubbleShown(); }, 1));
    EXPECT_EQ(tut->BubbleText(), "Achieve this <color=#fc7121>goal</color> to win");
    ASSERT_TRUE(TapContinueWhenReady());

    // Step 9: everything put back and the segment remembered.
    EXPECT_EQ(tut->curStep, 9);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_FALSE(tut->IsCustomMatch());
    EXPECT_EQ(tut->curPassCondition, C::PREPARE_STAGE);
    // The stored step is one less than the end step 9, and it is what keeps level 1 from showing
    // this segment again.
    EXPECT_EQ(fake->storedHistory, std::vector<int>{8});
    EXPECT_EQ(fake->saves, 1);
    EXPECT_EQ(fake->logged, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    // The checks above hold at the tap itself. The lifted objects, the lock, the fade and the time
    // scale get half a second to return to normal.
    Run(0.5);
    EXPECT_EQ(tut->LiftedCount(), 0);
    EXPECT_FALSE(tut->panelTutorial->raycastTarget());
    EXPECT_FALSE(tut->IsLocked());
    EXPECT_FLOAT_EQ(tut->canvasGroup->alpha(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(ScriptTest, LevelFourTeachesTwoTurnsAndGrantsTheOpeningRotates) {
    // With 8 stored, level 4 begins its segment at step 10. That step is already over when Wake
    // returns, so 11 is current.
    Wake(4, 8);
    EXPECT_EQ(tut->curStep, 11);
    ASSERT_TRUE(RunUntil([&] { return !fake->tiles.empty(); }, 3));
    // Two turns make {{2}, {2}, {1}} into {{1}, {2}, {2}}. Dropped at (2, 3), its 1 touches (1,
    // 3), and its 2s on (3, 3) and (4, 3) touch (5, 3) and (4, 4), so these four tiles give two
    // matches.
    EXPECT_EQ(fake->tiles, (std::vector<Tile>{{1, 3, 1, 0.3f, 0.4f},
                                              {1, 4, 1, 0.3f, 0.8f},
                                              {5, 3, 2, 0.3f, 1.2f},
                                              {4, 4, 2, 0.3f, 1.6f}}));
    EXPECT_EQ(LayerOf(fake->rotateButtons[1]), kBase + 3);
    EXPECT_EQ(LayerOf(fake->pieces[1]), kBase + 3);
    ASSERT_TRUE(RunUntil([&] { return tut->IsHandShown(); }, 3));
    EXPECT_EQ(tut->CurrentHand(), HandBehavior::Click);
    EXPECT_EQ(tut->BubbleText(), "Tap to <color=#fc7121>rotate the block</color>");
    // A drop is not what step 11 waits for.
    tut->CompleteStep(C::PUT_ON_BOARD);
    EXPECT_EQ(tut->curStep, 11);
    WhenUnlocked(C::ROTATE);
    EXPECT_EQ(tut->curStep, 12);
    EXPECT_EQ(tut->BubbleText(), "<color=#fc7121>Keep rotating</color> to get the block you want");
    // This turn needs no wait for an unlock: step 12 takes it as soon as step 11 has ended.
    tut->CompleteStep(C::ROTATE);
    // Step 13: the screen locks; a third turn changes nothing.
    EXPECT_EQ(tut->curStep, 13);
    EXPECT_TRUE(tut->IsLocked());
    EXPECT_FALSE(tut->IsLifted(fake->rotateButtons[1]));
    // A third turn would spoil the orientation the drop in step 14 relies on, so step 13 must
    // ignore it.
    tut->CompleteStep(C::ROTATE);
    EXPECT_EQ(tut->curStep, 13);
    ASSERT_TRUE(ReachStep(14, 2.2));
    ASSERT_TRUE(RunUntil([&] { return tut->IsHandShown(); }, 1));
    EXPECT_EQ(tut->CurrentHand(), HandBehavior::Drag);
    EXPECT_EQ(tut->BubbleText(), "Drag here to score");
    EXPECT_EQ(tut->RowAccept(), 2);
    EXPECT_EQ(tut->ColAccept(), 3);
    WhenUnlocked(C::PUT_ON_BOARD);
    // Step 15: the rotate allowance, with the figures in force.
    fake->tiles.clear();
    ASSERT_TRUE(RunUntil(
        [&] {
            return tut->BubbleText() ==
                   "You have 30 rotates to begin and then 5 free rotates per match, use them "
                   "wisely!";
        },
        3));
    EXPECT_FALSE(tut->IsHandShown());
    ASSERT_TRUE(TapContinueWhenReady());
    EXPECT_EQ(tut->curStep, 16);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(fake->storedHistory, std::vector<int>{15});
    // The amount granted must equal the 30 promised in the bubble of step 15.
    EXPECT_EQ(fake->granted, 30);
    EXPECT_EQ(fake->saves, 1);
    // The list was emptied when step 15 began, so the four taught tiles don't count here. These
    // eight share one delay, where the lesson's tiles came one after another.
    ASSERT_EQ(fake->tiles.size(), 8u);
    for (const Tile& t : fake->tiles) EXPECT_FLOAT_EQ(t.delay, 0.4f);
    EXPECT_TRUE(fake->logged.empty());
}

TEST_F(ScriptTest, LevelFiveWaitsForTheFirstGrassAndLiftsEveryGrassCell) {
    for (int i = 0; i < 3; ++i)
        fake->grass.push_back(FakeTutorialMatch::Box("Grass", matchRoot->transform(),
                                                     {120.f + 120 * i, 1380}, {120, 120}));
    fake->grassEffect = fake->grass[1];
    Wake(5, 15);
    EXPECT_FALSE(tut->IsCustomMatch());
    EXPECT_FALSE(tut->IsNotDragTut());  // an ordinary match: drops go on as usual
    // Neither a drop nor three seconds of waiting may move step 17 on; it passes when
    // GRASS_GENERATE is reported.
    tut->CompleteStep(C::PUT_ON_BOARD);
    Run(3);
    EXPECT_EQ(tut->curStep, 17);
    tut->CompleteStep(C::GRASS_GENERATE);
    EXPECT_EQ(tut->curStep, 18);
    // The panel catches touches as soon as step 18 begins, well before its bubble appears.
    EXPECT_TRUE(tut->panelTutorial->raycastTarget());
    ASSERT_TRUE(RunUntil([&] { return tut->IsBubbleShown(); }, 2));
    EXPECT_EQ(tut->BubbleText(), "Grass <color=#fc7121>spreads</color> when you match");
    // Only the middle cell was set as grassEffect, yet all three must be lifted.
    for (GameObject* g : fake->grass) EXPECT_EQ(LayerOf(g), kBase + 3);
    ASSERT_TRUE(TapContinueWhenReady());
    EXPECT_EQ(tut->curStep, 19);
    ASSERT_TRUE(RunUntil([&] { return tut->IsBubbleShown() && tut->IsButtonShown(); }, 3));
    EXPECT_EQ(tut->BubbleText(), "To limit the grass, try to match more tiles each time!");
    ASSERT_TRUE(TapContinueWhenReady());
    EXPECT_EQ(tut->curStep, 20);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(fake->storedHistory, std::vector<int>{19});
    // The scripted segments of levels 1, 4 and 12 each ask for one save when they end. This one
    // runs in an ordinary match and asks for none.
    EXPECT_EQ(fake->saves, 0);
    EXPECT_TRUE(tut->tmpPopupObjs.empty());
    // tmpPopupObjs is empty at once, but the layers are read only after a frame has passed.
    Frames(1);
    for (GameObject* g : fake->grass) EXPECT_EQ(LayerOf(g), -1);
    EXPECT_FALSE(tut->panelTutorial->raycastTarget());
    Run(0.6);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(ScriptTest, LevelTwelveTeachesDoubleThenTripleCombos) {
    Wake(12, 19);
    EXPECT_EQ(tut->curStep, 22);
    // The tray is filled once for the whole segment, so the piece for step 24 is already in slot 1
    // during step 22.
    ASSERT_EQ(fake->handed.size(), 1u);
    EXPECT_EQ(fake->handed[0][1], IntGrid::FromRows({{3}, {1}, {2}}));
    EXPECT_EQ(fake->handed[0][2], IntGrid::FromRows({{1, 2}, {1, 2}}));
    ASSERT_TRUE(RunUntil([&] { return !fake->tiles.empty(); }, 3));
    EXPECT_EQ(LayerOf(fake->board), kBase + 1);
    EXPECT_EQ(LayerOf(fake->pieces[0]), kBase + 3);
    EXPECT_EQ(LayerOf(fake->comboBanner), kBase + 4);
    EXPECT_EQ(LayerOf(fake->scorePanel), kBase + 1);
    ASSERT_TRUE(RunUntil([&] { return tut->IsHandShown(); }, 3));
    EXPECT_EQ(
        tut->BubbleText(),
        "You earn <color=#fc7121>doubled scores</color> from <color=#fc7121>X2 combos</color>");
    WhenUnlocked(C::PUT_ON_BOARD);
    EXPECT_EQ(tut->curStep, 23);
    EXPECT_EQ(tut->curPassCondition, C::PUT_ON_BOARD);
    // Without this, the wait for step 24's tiles would end at once on those of step 22, and the
    // count of six would be wrong.
    fake->tiles.clear();
    ASSERT_TRUE(ReachStep(24, 2));
    EXPECT_FALSE(tut->IsLifted(fake->pieces[0]));
    EXPECT_EQ(tut->groupTileCanDrag, 1);
    EXPECT_EQ(tut->RowAccept(), 2);
    EXPECT_EQ(tut->ColAccept(), 3);
    ASSERT_TRUE(RunUntil([&] { return !fake->tiles.empty(); }, 3));
    // Piece 1, {{3}, {1}, {2}}, dropped at (2, 3) completes three groups of three, one for each of
    // its tiles, which is the X3 combo. The sixth tile's delay is 6 * 0.4 = 2.4.
    ASSERT_EQ(fake->tiles.size(), 6u);
    EXPECT_FLOAT_EQ(fake->tiles.back().delay, 2.4f);
    ASSERT_TRUE(RunUntil([&] { return tut->IsHandShown(); }, 4));
    EXPECT_EQ(
        tut->BubbleText(),
        "\u2026and <color=#fc7121>tripled scores</color> from <color=#fc7121>X3 combos</color>");
    WhenUnlocked(C::PUT_ON_BOARD);
    ASSERT_TRUE(ReachStep(26, 2));
    // The board and the banner are put back for step 26, while the score panel stays lifted from
    // the earlier steps because the text is about scores.
    EXPECT_FALSE(tut->IsLifted(fake->board));
    EXPECT_FALSE(tut->IsLifted(fake->comboBanner));
    EXPECT_TRUE(tut->IsLifted(fake->scorePanel));
    ASSERT_TRUE(RunUntil([&] { return tut->IsBubbleShown(); }, 3));
    EXPECT_EQ(tut->BubbleText(),
              "<color=#fc7121>Multiply your scores</color> more times by making "
              "<color=#fc7121>higher combos</color>");
    EXPECT_FALSE(tut->imgTopContext->activeSelf());
    EXPECT_FALSE(tut->imgBotContext->activeSelf());
    ASSERT_TRUE(TapContinueWhenReady());
    EXPECT_EQ(tut->curStep, 27);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(fake->storedHistory, std::vector<int>{26});
    EXPECT_EQ(fake->saves, 1);
    EXPECT_EQ(tut->LiftedCount(), 0);
    // No level shows a tutorial again.
    for (int level : {1, 4, 5, 12, 13}) {
        // The stored 26 lies beyond the first step of every segment, so the earlier levels stay
        // quiet too; level 13 has no segment at all.
        fake->level = level;
        tut->CheckIsPlayTut();
        EXPECT_FALSE(tut->IsShowTutorial()) << level;
    }
}

}  // namespace
