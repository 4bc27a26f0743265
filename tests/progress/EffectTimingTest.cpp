/*
 * Follows score texts, grass sprites and butterflies through their timed flights by stepping the
 * loop and looking at position, scale, colour and active state at chosen moments. An effect that
 * finishes goes inactive and can be used again from its pool. The last test destroys parts in
 * mid-flight to check that no later callback acts for them. The run times add up within a test, so
 * changing one shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "support/LoopFixture.h"

using namespace engine;

namespace {
using Effects = LoopFixture;

TEST_F(Effects, FloatingTextGrowsHoldsThenRisesAndGoesBackToItsPool) {
    TxtScoreEffect* fx = effects->EffectScoreSpawn({100, 200, 0});
    ASSERT_NE(fx, nullptr);
    fx->SetupAndPlay(40, Group(4));
    EXPECT_EQ(fx->txtScoreInfo->text(), "+40");
    const float y0 = fx->transform()->localPosition().y;
    // By 0.65 s the growth is over: full scale of 1.5 and a fully opaque label.
    RunSeconds(0.65f);
    EXPECT_NEAR(fx->transform()->localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(fx->txtScoreInfo->color().a, 1, 1e-3f);
    RunSeconds(0.9f);  // 1.55 s: still holding
    EXPECT_NEAR(fx->transform()->localPosition().y, y0, 1e-3f);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    RunSeconds(0.9f);  // 2.45 s: risen, faded, idle again
    EXPECT_NEAR(fx->transform()->localPosition().y, y0 + 50, 1e-3f);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    // The pool of two preloaded texts makes none while they come back.
    effects->EffectScoreSpawn({0, 0, 0});
    effects->EffectScoreSpawn({0, 0, 0});
    EXPECT_EQ(effects->CreatedCount("score_text"), 2);
}

TEST_F(Effects, GrassFlightStartsAtTheFirstGroupAndBurstsAtTheCell) {
    int bursts = 0;
    // The factories are replaced by plain pooled objects, so no prefab is needed and the bursts
    // can be counted.
    effects->grassEffect = [](RectTransform* parent) {
        return GameObject::Create("Grass", parent)->AddComponent<PoolElem>();
    };
    effects->grassEffectExplosion = [&bursts](RectTransform* parent) {
        ++bursts;
        return GameObject::Create("GrassBurst", parent)->AddComponent<PoolElem>();
    };
    const Vector3 first{-200, -100, 0}, near{380, -300, 0}, cell{400, -320, 0};
    PoolElem* sprite =
        effects->PlayGrassGenerateEffect({Group(3, 1, first), Group(3, 2, near)}, cell);
    ASSERT_NE(sprite, nullptr);
    // The flight begins at the first group in the list, even though the second one lies much
    // closer to the cell.
    EXPECT_EQ(sprite->transform()->position(), first);
    RunSeconds(0.35f);
    Vector3 mid = sprite->transform()->position();
    EXPECT_NE(mid, first);
    EXPECT_NE(mid, cell);
    // 0.8 s in total, by which time the sprite has landed and gone idle.
    RunSeconds(0.45f);
    EXPECT_FALSE(sprite->gameObject()->activeSelf());
    EXPECT_GE(bursts, 1);
    // With no groups there is no starting point, so nothing is spawned.
    EXPECT_EQ(effects->PlayGrassGenerateEffect({}, cell), nullptr);
}
TEST_F(Effects, AnEffectPartDestroyedMidFlightIsNeverCalledBack) {
    // The floating text's component alone, while its label fades: the object stays as it is.
    TxtScoreEffect* text = effects->EffectScoreSpawn({0, 0, 0});
    text->SetupAndPlay(10, Group(3));
    // 1.8 s lies between the hold, still on at 1.55 s, and the end before 2.45 s.
    RunSeconds(1.8f);
    GameObject* textObject = text->gameObject();
    Object::Destroy(text);
    RunSeconds(1);
    // Finishing normally switches the object off, so an object still active shows that the end
    // step did not run for the destroyed component.
    EXPECT_TRUE(textObject->activeSelf());

    // A butterfly's component alone, mid-flight: no landing reaches the score.
    SendButterflies({Group(3, 1, {-300, -600, 0})});
    std::vector<TileScoreEffect*> flying;
    root->gameObject()->GetComponentsInChildren(flying);
    // One butterfly for each of the three tiles in the group; the count makes sure that there
    // really is something to destroy.
    ASSERT_EQ(flying.size(), 3u);
    RunSeconds(0.1f);
    for (TileScoreEffect* b : flying) Object::Destroy(b);
    const int shown = score->Score();
    RunSeconds(3);
    EXPECT_EQ(score->Score(), shown);

    // The effect manager alone, while a grass sprite flies: the sprite lands and goes idle.
    effects->grassEffect = [](RectTransform* parent) {
        return GameObject::Create("Grass", parent)->AddComponent<PoolElem>();
    };
    int bursts = 0;
    effects->grassEffectExplosion = [&bursts](RectTransform* parent) {
        ++bursts;
        return GameObject::Create("GrassBurst", parent)->AddComponent<PoolElem>();
    };
    PoolElem* grass = effects->PlayGrassGenerateEffect({Group(3)}, {300, 300, 0});
    RunSeconds(0.2f);
    // Comes last, since the test has no effect manager after it. Going idle must not depend on the
    // manager, whereas the burst does, hence none is counted.
    Object::Destroy(effects);
    RunSeconds(1);
    EXPECT_FALSE(grass->gameObject()->activeSelf());
    EXPECT_EQ(bursts, 0);
}
}  // namespace
