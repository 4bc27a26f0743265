/*
 * Clears tiles made from the match's own template and checks the particle burst each one leaves. A
 * clear queues its work on the game state's end-of-drag list, and the fixture runs that list by
 * hand in place of a drag. The burst must appear where the tile stood, take the colour of the
 * tile's look and return to its pool. The second test checks the authored colours and how a theme
 * reads missing or malformed ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "content/MatchPrefabs.h"
#include "core/InGameState.h"
#include "core/SingleTile.h"
#include "core/ThemeManager.h"
#include "engine/fx/ParticleSystem.h"
#include "progress/TileClearBurst.h"
#include "support/LoopFixture.h"

using namespace engine;

namespace {

// The match's own tile template over the effect layer, with the authored tile looks.
class TileBurst : public LoopFixture {
  protected:
    // The theme and game state must exist before the loop starts, as clearing a tile relies on
    // both.
    void BeforeStart() override {
        theme = Make<ThemeManager>("Theme", [](ThemeManager* t) {
            t->tileTheme = TileTheme::Load(TileTheme::kDefaultFile, 120);
        });
        Make<InGameState>("State", [](InGameState*) {});
    }
    // A tile of `value` standing at `at` is cleared and its end-of-drag actions run.
    SingleTile* Clear(int value, Vector3 at) {
        SingleTile* tile = MatchPrefabs::MakeSingleTile(root);
        tile->Setup(0, 0, nullptr, value);
        tile->transform()->SetPosition(at);
        tile->SetIsDestroy(true, 0);
        // The list is moved out before it runs, so an action that queues another does not change
        // the vector being walked. The clear below gives the moved-from list a definite empty
        // state.
        auto actions = std::move(InGameState::instance->onEndDrag);
        InGameState::instance->onEndDrag.clear();
        for (auto& a : actions) a();
        return tile;
    }
    std::vector<TileClearBurst*> Playing() const { return Active<TileClearBurst>(); }
    ThemeManager* theme = nullptr;
};

TEST_F(TileBurst, AClearedTileBurstsInItsOwnColourWhereItStoodAndTheBurstGoesBack) {
    const Vector3 at{120, -340, 0};
    Clear(5, at);
    std::vector<TileClearBurst*> bursts = Playing();
    ASSERT_EQ(bursts.size(), 1u);
    TileClearBurst* b = bursts[0];
    EXPECT_EQ(b->transform()->position(), at);
    ASSERT_NE(b->petals, nullptr);
    ASSERT_NE(b->sparkles, nullptr);
    // Tile values start at 1 and looks at 0, so value 5 takes look 4.
    EXPECT_EQ(b->petals->color(), theme->GetTileConfigFromTheme(4)->burstColor);
    EXPECT_GT(b->petals->particleCount(), 0);
    EXPECT_GT(b->sparkles->particleCount(), 0);
    // The burst is still active after 0.3 seconds and back in its pool by 0.9.
    RunSeconds(0.3f);
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "still falling";
    RunSeconds(0.6f);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "back in its pool";

    // The next clear, of another colour, reuses that burst with the new colour.
    const int made = effects->CreatedCount("tile_burst");
    Clear(1, {0, 0, 0});
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0]->petals->color(), theme->GetTileConfigFromTheme(0)->burstColor);
    EXPECT_EQ(effects->CreatedCount("tile_burst"), made);
}

TEST_F(TileBurst, EveryTileLookHasItsOwnBurstColour) {
    std::set<std::vector<float>> colours;
    const int n = theme->tileTheme.TileConfigCount();
    ASSERT_GE(n, 8);
    for (int i = 0; i < n; ++i) {
        const Color c = theme->GetTileConfigFromTheme(i)->burstColor;
        // White is the fallback colour, so a look showing it has none of its own.
        EXPECT_NE(c, Color::white()) << "look " << i << " has no authored colour";
        // A vector of the four components gives the set an ordering to tell colours apart.
        colours.insert({c.r, c.g, c.b, c.a});
    }
    EXPECT_EQ(static_cast<int>(colours.size()), n);

    // A look without a colour, or with a malformed one, still bursts, in white.
    TileTheme t;
    // In order: no colour, a word, five digits, a number, and a valid colour with alpha.
    from_json(nlohmann::json::parse(R"({"tileConfigs":[{"icon":"a"},{"burstColor":"red"},
        {"burstColor":"#12345"},{"burstColor":7},{"burstColor":"#ff000080"}]})"),
              t);
    ASSERT_EQ(t.TileConfigCount(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.tileConfigs[i].burstColor, Color::white()) << i;
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255.
    EXPECT_EQ(t.tileConfigs[4].burstColor, Color(1, 0, 0, 128 / 255.f));
}

}  // namespace
