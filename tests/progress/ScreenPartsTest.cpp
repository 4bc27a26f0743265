/*
 * Renders the score area, level text, combo banner and butterflies with a headless renderer and
 * checks both the managers' state and pixels of the picture. Setup installs the renderer, builds a
 * canvas in 1080 by 1920 units, places named slots for the match parts and has them built into it.
 * The test plays a two-group drop, runs frames past the banner and the flights, then probes the
 * two ends of the score bar. Positions are given in canvas units and converted to world or window
 * pixels where needed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/MatchLoopParts.h"
#include "core/GoalManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "progress/BonusInfo.h"
#include "progress/EffectManager.h"
#include "progress/ScoreManager.h"
#include "progress/TileConfig.h"
#include "progress/TileScoreEffect.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60;

// The score, level, banner, counter and effects drawn for real, headless, in the places
// the match screen leaves for them. FD_SHOT_DIR keeps the pictures for a look.
class ScreenParts : public ::testing::Test {
  protected:
    // The order matters: the renderer gives the screen size, the screen size gives the sprite
    // scale, and the slots stand under the match before the parts are built.
    void SetUp() override {
        RendererOptions o;
        o.headless = true;
        std::string err;
        renderer = SdlRenderer::Create(o, &err);
        ASSERT_TRUE(renderer) << err;
        Renderer::SetCurrent(renderer.get());
        Screen::width = renderer->pixelWidth();
        Screen::height = renderer->pixelHeight();
        Sprites::SetDirectory(Application::assetsPath() + "/sprites");
        // Sprites are scaled by window pixels per canvas unit; a window 540 pixels wide would give
        // 0.5.
        Sprites::SetPixelScale(static_cast<float>(Screen::width) / 1080);
        UIRenderer::Install();
        // A fixed seed makes random choices repeat from run to run.
        Random::InitState(2);

        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
        RectTransform* canvas = root->transform();
        auto* bg = GameObject::Create("Background", canvas)->AddComponent<Image>();
        bg->transform()->StretchToParent();
        bg->SetSprite(Sprites::Get("bg_garden", {1080, 1920}));
        match = GameObject::Create("Match", canvas)->transform();
        match->StretchToParent();
        Place("TopBar", 24, {1032, 150}, "panel_top");
        Place("ScoreArea", 186, {760, 196}, "panel_score");
        Place("Board", 400, {1000, 1000}, "board_frame");
        Place("ComboBanner", 700, {1000, 300}, nullptr);
        Place("RotateCounter", 1428, {300, 72}, nullptr);
        // BuildAll is given only the match transform, so the slots have to be its children by now.
        MatchLoopParts::BuildAll(match);
        Engine::Frame(kDt);
    }
    // Objects go first, while the renderer they draw with still exists. The renderer is destroyed
    // only after it is no longer the current one, because SetCurrent was given a bare pointer.
    void TearDown() override {
        Engine::Shutdown();
        UIRenderer::Uninstall();
        Font::ClearAll();
        Sprites::Clear();
        Renderer::SetCurrent(nullptr);
        renderer.reset();
    }
    // Hangs a slot from the top centre of the match, its top edge `top` units down: ScoreArea
    // starts at 186 and, being 196 high, ends at 382. A null sprite leaves a bare slot without an
    // image.
    void Place(const char* name, float top, Vector2 size, const char* sprite) {
        GameObject* go = GameObject::Create(name, match);
        go->transform()->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size);
        if (!sprite) return;
        auto* img = go->AddComponent<Image>();
        img->SetSprite(Sprites::GetSliced(sprite, size, 56, 56, 56, 56));
        img->SetType(Image::Type::Sliced);
    }
    void Run(float s) {
        // The small slack keeps rounding in the summed steps from adding a frame, so 0.5 seconds
        // is 30 frames.
        for (float t = 0; t < s - 1e-4f; t += kDt) Engine::Frame(kDt);
    }
    // Does nothing unless FD_SHOT_DIR is set, so ordinary runs write no pictures.
    void Shot(const char* name) {
        if (const char* dir = std::getenv("FD_SHOT_DIR"))
            renderer->SavePNG(std::string(dir) + "/" + name + ".png");
    }
    // A drop of two groups over the board, with a butterfly per tile as the board sends.
    void ComboDrop() {
        const Vector3 a = CanvasUnits::ToWorld({360, 900}), b = CanvasUnits::ToWorld({700, 1150});
        std::vector<ScoreEffectParam> groups = {{4, 2, a}, {3, 5, b}};
        ScoreManager::instance->CalculateScore(groups);
        const char* looks[] = {"butterfly_orange", "butterfly_blue"};
        for (int g = 0; g < 2; ++g) {
            TileConfig look;
            look.scoreEffectName = looks[g];
            // Runs from the group's last tile to its first. In a group of four the offsets are
            // (150, 40), (100, 0), (50, 40) and (0, 0).
            for (int k = groups[g].count - 1; k >= 0; --k) {
                Vector3 at = groups[g].pos + Vector3(k * 50.f, (k % 2) * 40.f, 0);
                // A spawn can yield no butterfly, hence the check. The argument differs for each
                // one: 3, 2, 1, 0 for the first group and 2.3, 1.3, 0.3 for the second.
                if (auto* fly = EffectManager::instance->ButterflySpawn(look, at))
                    fly->PlayEffect(k + 0.3f * g);
            }
        }
    }
    // True only if the pixel could be read and its green is stronger than both red and blue.
    bool Greenish(Vector2 units) {
        Color c;
        Vector2 px = CanvasUnits::ToWindowPixels(units);
        return renderer->ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y), c) &&
               c.g > c.r && c.g > c.b;
    }
    std::unique_ptr<SdlRenderer> renderer;
    RectTransform* match = nullptr;
};

TEST_F(ScreenParts, ScoringDropDrawsBannerButterfliesAndFillsTheBar) {
    // The goal is read from the manager, so the expected texts follow whatever level 1 asks for.
    const int goal = GoalManager::instance->ScoreGoal();
    EXPECT_EQ(ScoreManager::instance->TxtScore()->text(), "0/" + std::to_string(goal));
    EXPECT_EQ(GoalManager::instance->txtLevel->text(), "Level 1");

    ComboDrop();
    Run(0.5f);
    Shot("loop_parts_flight");
    Run(0.65f);  // the banner is up and the butterflies are on their way
    EXPECT_TRUE(BonusInfo::instance->IsPlayingAnim());
    EXPECT_GT(ScoreManager::instance->ButterflyCount(), 0);
    Shot("loop_parts_combo");

    Run(3.0f);
    // Groups of four and three are worth 15 and 10 points, doubled for two groups: 50.
    const int gained = 2 * (15 + 10);
    EXPECT_EQ(ScoreManager::instance->TxtScore()->text(),
              std::to_string(gained) + "/" + std::to_string(goal));
    Shot("loop_parts_after");
    // The bar's left end is filled with green now; its right end is not.
    EXPECT_TRUE(Greenish({540 - 292 + 12, 186 + 98 + 46}));
    // Both probes lie at y 330, which is the area's top at 186, half its height and 46 more. This
    // one is at x 820, the filled one at x 260.
    EXPECT_FALSE(Greenish({540 + 280, 186 + 98 + 46}));
}
}  // namespace
