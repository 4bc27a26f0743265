/*
 * Flies a butterfly from where it stands to the score target while its wings flap. PlayEffect
 * builds the path and starts the flyer; the landing runs Land, which hands over the points and
 * deactivates the object, and OnDisable stops the flapping.
 */
#include "progress/TileScoreEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "progress/BezierFlight.h"
#include "progress/CurveFlyer.h"
#include "progress/EffectManager.h"
#include "progress/ScoreManager.h"

using namespace engine;

void TileScoreEffect::PlayEffect(float e) {
    RectTransform* t = transform();
    RectTransform* parent = t->parent();
    const Vector3 p0 = t->localPosition();
    Vector3 p3 = p0;
    if (EffectManager::IsAlive() && EffectManager::instance->scorePosFinalPos) {
        // p0 is in the parent's space, so the target's world position is converted to match.
        // Without a target p3 stays equal to p0.
        const Vector3 world = EffectManager::instance->scorePosFinalPos->position();
        p3 = parent ? parent->InverseTransformPoint(world) : world;
    }
    const BezierPath path = BezierFlight::ButterflyPath(p0, p3, butterfliesEffect);
    const float seconds = BezierFlight::ButterflyDuration(p0, p3, butterfliesEffect, e);

    for (RectTransform* w : wings) {
        if (!w) continue;
        // Killing a flap can leave a wing narrowed, so a reused butterfly starts from full scale.
        w->SetLocalScale({1, 1, 1});
        flaps_.push_back(TweenScaleX(w, 0.25f, flapPeriod)
                             .SetLoops(-1, LoopType::Yoyo)
                             .SetEase(Ease::InOutSine));
    }

    if (!flyer_) {
        flyer_ = CurveFlyer::On(gameObject());
        // Set once and kept for later flights; the weak reference makes a landing after this
        // effect is destroyed do nothing.
        Weak<TileScoreEffect> self(this);
        flyer_->onLanded = [self] {
            if (TileScoreEffect* b = self.get()) b->Land();
        };
    }
    flyer_->Fly(path, seconds, butterfliesEffect.easeType);
}

Tween TileScoreEffect::Flight() const {
    return flyer_ ? flyer_->Flight() : Tween();
}

void TileScoreEffect::Land() {
    if (ScoreManager::IsAlive()) ScoreManager::instance->PlayEffectScore();
    gameObject()->SetActive(false);
}

void TileScoreEffect::OnDisable() {
    // The flaps loop endlessly (-1), so they end only by being killed.
    for (Tween& f : flaps_) f.Kill();
    flaps_.clear();
    PoolElem::OnDisable();
}
