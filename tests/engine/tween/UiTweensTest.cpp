/*
 * Runs the tweens for UI components and checks them half way and after the end, with linear eases
 * so that the midpoints are plain averages. A second test shows that such a tween belongs to the
 * component and not to its transform, which decides what a kill or a destroy stops.
 */
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TweenFixture.h"

using namespace engine;

namespace {

using UiTweens = TweenFixture;

TEST_F(UiTweens, ColourAlphaAndFillEndOnTheirValues) {
    GameObject* go = GameObject::Create("ui");
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* text = GameObject::Create("label", go->transform())->AddComponent<Text>();
    image->SetColor(Color(1, 0, 0, 1));
    text->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    image->SetFillAmount(0);

    TweenColor(image, Color(0.1f, 0.9f, 0.3f, 0.7f), 0.5f).SetEase(Ease::Linear);
    TweenFade(text, 0.3f, 0.5f).SetEase(Ease::Linear);
    TweenFade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    // This runs together with the colour tween on the same image; neither may replace the other.
    TweenFillAmount(image, 0.88f, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    // Half way from 1 to 0.1 is 0.55. The fade goes from 1 to 0.3, so 0.65, and the fill from 0 to
    // 0.88, so 0.44.
    EXPECT_FLOAT_EQ(image->color().r, 0.55f);
    EXPECT_FLOAT_EQ(text->color().a, 0.65f);
    EXPECT_EQ(text->color().b, 0.6f);  // a fade leaves the colour alone
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.44f);
    Run(0.5f);
    EXPECT_EQ(image->color(), Color(0.1f, 0.9f, 0.3f, 0.7f));
    EXPECT_EQ(text->color(), Color(0.2f, 0.4f, 0.6f, 0.3f));
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(image->fillAmount(), 0.88f);
}

TEST_F(UiTweens, TheComponentIsTheTarget) {
    GameObject* go = GameObject::Create("ui");
    auto* image = go->AddComponent<Image>();
    Tween t = TweenFade(image, 0, 1);
    Tweens::Kill(go->transform());  // another target
    EXPECT_TRUE(t.IsActive());
    KillTweensOf(image);
    EXPECT_FALSE(t.IsActive());
    TweenFade(image, 0, 1).OnComplete([] { FAIL(); });
    Object::Destroy(image);
    // Runs past the one second duration, so a tween that outlived its image would complete and hit
    // FAIL.
    Run(1.5f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

}  // namespace
