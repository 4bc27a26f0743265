/*
 * Checks how an Animation samples a clip's keys onto its object's transform and alpha as frames
 * are stepped by hand. The fixture makes one object with one Animation, Tap supplies the clip and
 * Run turns seconds into frames, after which a test reads the pose back from the object. A clip
 * has to be added before Play can find it by name.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

class Animations : public ::testing::Test {
  protected:
    void SetUp() override {
        go = GameObject::Create("hand");
        anim = go->AddComponent<Animation>();
    }
    void TearDown() override { Engine::Shutdown(); }
    // Rounds to a whole number of frames: 0.25 / 0.0625 = 4. The default step is a power of two,
    // so the summed times are exact and land right on the keys.
    static void Run(float seconds, float dt = 0.0625f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Engine::Frame(dt);
    }
    // Keys are time and value pairs. Scale dips to 0.5 halfway and returns, while the other tracks
    // run from end to end, so with linear keys the rotation at time t is 90t and the alpha is 1 -
    // t.
    static AnimationClip Tap(bool loop, Interpolation mode = Interpolation::Linear) {
        AnimationClip c;
        c.name = "tap";
        c.length = 1;
        c.loop = loop;
        c.interpolation = mode;
        c.scale = {{0, {1, 1, 1}}, {0.5f, {0.5f, 0.5f, 1}}, {1, {1, 1, 1}}};
        c.rotation = {{0, 0}, {1, 90}};
        c.position = {{0, {0, 0}}, {1, {100, -40}}};
        c.alpha = {{0, 1}, {1, 0}};
        return c;
    }
    GameObject* go = nullptr;
    Animation* anim = nullptr;
};

TEST_F(Animations, LinearKeysAreSampledEveryFrame) {
    auto* group = go->AddComponent<CanvasGroup>();
    anim->AddClip(Tap(false));
    ASSERT_TRUE(anim->Play("tap"));
    Run(0.25f);
    RectTransform* rt = go->transform();
    // 0.25 s is halfway along the first scale segment, between 1 and 0.5. Rotation is a quarter of
    // 90 and position a quarter of (100, -40).
    EXPECT_FLOAT_EQ(rt->localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(rt->localRotationZ(), 22.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 25);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -10);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    Run(0.5f);
    // At 0.75 s the same value comes from the second segment, on the way back up.
    EXPECT_FLOAT_EQ(rt->localScale().x, 0.75f);
}

TEST_F(Animations, AClipThatDoesNotLoopHoldsItsLastPoseAndStops) {
    anim->AddClip(Tap(false));
    anim->Play("tap");
    // Half a second past the end: running on would give 135 degrees, holding gives 90.
    Run(1.5f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform()->localRotationZ(), 90);
    EXPECT_FLOAT_EQ(go->transform()->anchoredPosition().x, 100);
}

TEST_F(Animations, ALoopingClipWraps) {
    anim->AddClip(Tap(true));
    anim->Play("tap");
    Run(1.25f);
    EXPECT_TRUE(anim->IsPlaying("tap"));
    // 1.25 s in a clip of length 1 wraps to 0.25.
    EXPECT_FLOAT_EQ(anim->time(), 0.25f);
    EXPECT_FLOAT_EQ(go->transform()->localRotationZ(), 22.5f);
}

TEST_F(Animations, SmoothKeysEaseAndNeverOvershoot) {
    anim->AddClip(Tap(false, Interpolation::Smooth));
    anim->Play("tap");
    float lowest = 1, highest = 0;
    // Sixteen steps cover the whole clip, and the eighth falls exactly on the middle key at 0.5 s,
    // so the lowest sample can equal that key.
    for (int i = 0; i < 16; ++i) {
        Engine::Frame(0.0625);
        lowest = std::min(lowest, go->transform()->localScale().x);
        highest = std::max(highest, go->transform()->localScale().x);
    }
    EXPECT_FLOAT_EQ(lowest, 0.5f);  // the middle key is a turning point: flat there
    EXPECT_LE(highest, 1.0f);
    // Starts over from time zero after the clip has ended; 0.25 s is then halfway through the
    // first scale segment.
    anim->Play("tap");
    Run(0.25f);
    // Flat at both ends of a segment: 3s^2 - 2s^3 at s = 0.5.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.75f);
    EXPECT_LT(go->transform()->localRotationZ(), 22.5f);  // eases out of the first key
}

TEST_F(Animations, AlphaGoesToTheGraphicWithoutACanvasGroup) {
    auto* g = go->AddComponent<Graphic>();
    // Unequal channels show that the clip replaces alpha and leaves the colour alone.
    g->SetColor(Color(0.2f, 0.3f, 0.4f, 1));
    anim->AddClip(Tap(false));
    anim->Play("tap");
    Run(0.5f);
    EXPECT_FLOAT_EQ(g->color().a, 0.5f);
    EXPECT_FLOAT_EQ(g->color().r, 0.2f);
}

TEST_F(Animations, StopKeepsThePoseAndUnknownClipsDoNotPlay) {
    anim->AddClip(Tap(false));
    EXPECT_FALSE(anim->Play("drag"));
    anim->Play("tap");
    Run(0.25f);
    anim->Stop();
    // If the clip still ran, the rotation would reach 67.5 here.
    Run(0.5f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform()->localRotationZ(), 22.5f);
}

TEST_F(Animations, UnscaledClipsPlayWhileTheGameIsFrozen) {
    anim->AddClip(Tap(false));
    anim->unscaledTime = true;
    GameObject* other = GameObject::Create("other");
    auto* frozen = other->AddComponent<Animation>();
    frozen->AddClip(Tap(false));
    anim->Play("tap");
    frozen->Play("tap");
    // Both clips are already playing when time freezes, so the difference below comes from
    // unscaledTime alone.
    Time::timeScale = 0;
    Run(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localRotationZ(), 45);
    EXPECT_EQ(other->transform()->localRotationZ(), 0);
}

TEST_F(Animations, DeactivationStopsItAndPlayAutomaticallyResumesOnActivation) {
    anim->AddClip(Tap(true));
    anim->clip = "tap";
    anim->playAutomatically = true;
    // Without a name, Play takes the clip named in the clip field.
    anim->Play();
    go->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("tap"));  // inactive objects do not play
    // playAutomatically starts the clip here with no further Play call.
    go->SetActive(true);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->time(), 0);
}

TEST_F(Animations, AnAnimationDestroyedWhilePlayingIsDroppedAndOthersGoOn) {
    GameObject* other = GameObject::Create("other");
    auto* kept = other->AddComponent<Animation>();
    kept->AddClip(Tap(true));
    anim->AddClip(Tap(true));
    anim->Play("tap");
    kept->Play("tap");
    Object::Destroy(go);
    Run(0.5f);
    EXPECT_TRUE(kept->isPlaying());
    // 0.5 s * 90 = 45: losing its neighbour neither skips a step of the surviving animation nor
    // gives it one twice.
    EXPECT_FLOAT_EQ(other->transform()->localRotationZ(), 45);
}

}  // namespace
