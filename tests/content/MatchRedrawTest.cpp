// The game as a player sees it, drawn the way a window draws it (only what changed each
// frame) through the real software renderer: the splash, the switch to the match, a
// busy match played by the autoplayer, and its end-of-match popups opened and closed.
// At every checkpoint the frame holds the very pixels of a whole redraw.
#include <gtest/gtest.h>

#include "content/GameEntry.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/UIRenderer.h"
#include "support/GameRunFixture.h"
#include "support/WholeFrameCheck.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60;

class MatchRedraw : public GameRunFixture {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        CommandLine::Set("autoplay");
        Random::InitState(7);
        OpenWindow();
        // After the UI has drawn, this test looks.
        compareHook = Engine::AddHook(Engine::Phase::Render, [this] {
            stats = UIRenderer::lastFrameStats();
            if (checkNow) Compare();
        });
        BootGame();
    }
    void TearDown() override {
        Engine::RemoveHook(compareHook);
        GameRunFixture::TearDown();
    }

    void Compare() {
        EXPECT_TRUE(SameAsWholeFrame(*renderer)) << "frame " << frame;
        ++checks;
        if (PopupManager::IsAlive() && !PopupManager::instance->activePUs.empty())
            ++checksWithPopup;
        else
            ++checksWithoutPopup;
    }

    int compareHook = 0;
    bool checkNow = false;
    int frame = 0, checks = 0, checksWithPopup = 0, checksWithoutPopup = 0;
    int partialFrames = 0, idleFrames = 0;
    UIRenderer::Stats stats;
};

}  // namespace

TEST_F(MatchRedraw, PartialFramesOfAWholeGameGiveTheWholeFramesPixels) {
    // Splash, switch, and a played match with its end-of-match popups (the autoplayer
    // clears level 1 in about half a minute, through the tutorial's steps).
    for (frame = 0; frame < 60 * 37; ++frame) {
        checkNow = frame % 4 == 0;
        Engine::Frame(kDt);
        if (HasFailure()) return;
        if (stats.regions == 0) ++idleFrames;
        if (stats.regions > 0 && !stats.whole) ++partialFrames;
    }
    EXPECT_GT(checks, 500);
    EXPECT_GT(checksWithPopup, 40) << "the match-end popups were seen";
    EXPECT_GT(checksWithoutPopup, 300);
    EXPECT_GT(partialFrames, 1500) << "most frames redraw only parts";
}
