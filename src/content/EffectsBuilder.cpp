// The effect layer of the match screen and the templates of its pooled effects.
#include <memory>
#include <string>

#include "content/LoopPartsStyle.h"
#include "content/MatchLoopParts.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/ButterfliesEffectConfig.h"
#include "progress/EffectManager.h"
#include "progress/TileClearBurst.h"
#include "progress/TileScoreEffect.h"
#include "progress/TxtScoreEffect.h"

using namespace engine;

using namespace LoopPartsStyle;

namespace {
// Each colour serves twice in combination with "butterfly_": as the wing sprite's name and as the
// template's key in BuildEffects().
constexpr const char* kButterflyColours[] = {"red",  "orange", "yellow", "green",
                                             "blue", "purple", "pink",   "teal"};
constexpr float kButterflySize = 78;

// Built inactive, filled, then handed back active: the pool decides when it shows.
template <class T>
T* Root(RectTransform* parent, const char* name, Vector2 size, GameObject*& go) {
    // Hands the new object back through `go`, since the caller still has to add children and must
    // activate it itself once the fields are set.
    go = Child(parent, name, size, {});
    go->SetActive(false);
    return go->AddComponent<T>();
}

// Returns a function that builds one butterfly per call. The colour and the shared config are
// captured by value, so the function stays valid after BuildEffects() has returned, and each
// butterfly gets its own copy of the settings.
PrefabOf<TileScoreEffect> ButterflyTemplate(std::string colour,
                                            std::shared_ptr<ButterfliesEffectConfig> config) {
    return [colour, config](RectTransform* parent) {
        GameObject* go = nullptr;
        auto* b = Root<TileScoreEffect>(parent, "Butterfly", {kButterflySize, kButterflySize}, go);
        b->butterfliesEffect = *config;
        Image* wings = Picture(go->transform(), "Wings", "butterfly_" + colour,
                               {kButterflySize, kButterflySize}, {});
        // The body is the same sprite for every colour and is added after the wings, so it draws
        // over them.
        Picture(go->transform(), "Body", "butterfly_body", {kButterflySize, kButterflySize}, {});
        b->wings = {wings->transform()};
        go->SetActive(true);
        return b;
    };
}

// The star sits left of centre and the number to its right, so the pair looks centred on the
// effect's position.
TxtScoreEffect* MakeScoreText(RectTransform* parent) {
    GameObject* go = nullptr;
    auto* fx = Root<TxtScoreEffect>(parent, "ScorePoints", {240, 90}, go);
    fx->imgStar = Picture(go->transform(), "Star", "score_star", {54, 54}, {-64, 4});
    fx->txtScoreInfo =
        ShadowedLabel(go->transform(), "Points", 64, kPointsInk, kPointsShadow, {200, 90}, {30, 0});
    go->SetActive(true);
    return fx;
}

// A spray of sprites on `go`, fading from `from` to `to`.
ParticleSystem* Spray(GameObject* go, const char* sprite, Color from, Color to, int count,
                      MinMax speed, Vector2 gravity, MinMax size) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->count = count;
    ps->startSpeed = speed;
    ps->gravity = gravity;
    ps->startLifetime = {0.35f, 0.6f};
    ps->startSize = size;
    ps->rotationSpeed = {-240, 240};
    ps->startColor = from;
    // Reaches `to` at 60% of a particle's life, then fades only the alpha; the last key repeats
    // the colour of `to` so the hue doesn't shift on the way out.
    ps->colorOverLifetime = Gradient({{0, from}, {0.6f, to}, {1, {to.r, to.g, to.b, 0}}});
    // Particles pop from 0.6 to full size in the first 30% of their life, then shrink to 0.3.
    ps->sizeOverLifetime = AnimationCurve({{0, 0.6f, 0, 3}, {0.3f, 1, 0, 0}, {1, 0.3f, 0, 0}});
    ps->sprite = Sprites::Get(sprite, {64, 64});
    // Effects play over the match, so they must not catch its touches.
    ps->SetRaycastTarget(false);
    return ps;
}

// A burst of sprites that hands its object back to the pool when the last one is gone.
PoolElem* Burst(RectTransform* parent, const char* name, const char* sprite, Color from, Color to,
                int count, MinMax speed, Vector2 gravity, MinMax size) {
    GameObject* go = nullptr;
    auto* elem = Root<PoolElem>(parent, name, {10, 10}, go);
    // The system sits on the same object as the PoolElem, so disabling that object when it stops
    // is what releases the element.
    Spray(go, sprite, from, to, count, speed, gravity, size)->stopAction =
        ParticleSystemStopAction::Disable;
    go->SetActive(true);
    return elem;
}

PoolElem* MakeScoreBurst(RectTransform* parent) {
    return Burst(parent, "ScoreBurst", "score_spark", Color::FromRGB(0xFFF6B0),
                 Color::FromRGB(0xFFB800), 9, {160, 320}, {0, -200}, {26, 44});
}

PoolElem* MakeGrassBurst(RectTransform* parent) {
    return Burst(parent, "GrassBurst", "fx_grass_leaf", Color::FromRGB(0xD8FFB0),
                 Color::FromRGB(0x5CBF45), 8, {120, 260}, {0, -500}, {24, 40});
}

// Where a tile clears, petals of its colour scatter and tumble down among a few quick
// sparkles. The petals are drawn white and tinted by the tile; they outlive the sparkles,
// so their end hands the burst back to its pool.
TileClearBurst* MakeTileBurstElem(RectTransform* parent) {
    // The petals run on the pooled root and the sparkles on a child. Only the petals get a stop
    // action, because disabling the root also cuts off whatever the child is still playing.
    GameObject* go = nullptr;
    auto* burst = Root<TileClearBurst>(parent, "TileBurst", {10, 10}, go);
    burst->petals = Spray(go, "popup_petal", Color::white(), Color::white(), 10, {200, 420},
                          {0, -900}, {30, 46});
    // The shortest petal lives 0.55 s and the longest sparkle 0.45 s. Keep that order when tuning,
    // or the burst could end with sparkles still in the air.
    burst->petals->startLifetime = {0.55f, 0.8f};
    burst->petals->shapeRadius = 30;
    burst->petals->startRotation = {0, 360};
    burst->petals->rotationSpeed = {-420, 420};
    burst->petals->stopAction = ParticleSystemStopAction::Disable;
    GameObject* sparkles = Child(go->transform(), "Sparkles", {10, 10}, {});
    burst->sparkles = Spray(sparkles, "score_spark", Color::white(), Color::FromRGB(0xFFE9A0), 6,
                            {120, 260}, {0, -200}, {22, 36});
    burst->sparkles->startLifetime = {0.25f, 0.45f};
    go->SetActive(true);
    return burst;
}

// Just the leaf picture: nothing here moves it or switches it off, unlike the bursts, which end
// themselves.
PoolElem* MakeGrassFlight(RectTransform* parent) {
    GameObject* go = nullptr;
    auto* elem = Root<PoolElem>(parent, "GrassFlight", {64, 64}, go);
    Picture(go->transform(), "Leaf", "fx_grass_leaf", {64, 64}, {});
    go->SetActive(true);
    return elem;
}
}  // namespace

namespace MatchLoopParts {

GameObject* MakeTileBurst(RectTransform* parent) {
    return MakeTileBurstElem(parent)->gameObject();
}

// Builds the layer and hands the manager functions, not finished effects, so no effect object is
// created here. The layer stays inactive until every template is set.
EffectManager* BuildEffects(RectTransform* layer, RectTransform* scoreTarget) {
    GameObject* go = GameObject::Create("Effects", layer);
    go->transform()->StretchToParent();
    go->SetActive(false);
    auto* fx = go->AddComponent<EffectManager>();
    fx->parentEffect = go->transform();
    fx->scorePosFinalPos = scoreTarget;
    fx->txtScoreEffect = MakeScoreText;
    fx->scoreExplosion = MakeScoreBurst;
    fx->grassEffect = MakeGrassFlight;
    fx->grassEffectExplosion = MakeGrassBurst;
    // Loaded once and shared by all the butterfly templates, rather than read again for each
    // colour or butterfly.
    auto config = std::make_shared<ButterfliesEffectConfig>(ButterfliesEffectConfig::Load());
    for (const char* c : kButterflyColours)
        fx->butterflyTemplates[std::string("butterfly_") + c] = ButterflyTemplate(c, config);
    // Kept outside the map, with a colour that is also in it.
    fx->defaultButterfly = ButterflyTemplate("yellow", config);
    go->SetActive(true);
    return fx;
}

}  // namespace MatchLoopParts
