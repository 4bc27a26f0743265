/*
 * Hands out short visual effects from pools that are built on first use and then kept. Each spawn
 * method looks for its pool, builds one from a template if needed, and spawns at the given
 * position under the shared parent. The result is null when a new pool would have no template. The
 * grass effect adds a curved flight to a spawned sprite and, on landing, comes back here for a
 * burst.
 */
#include "progress/EffectManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "progress/BezierFlight.h"
#include "progress/CurveFlyer.h"
#include "progress/TileConfig.h"
#include "progress/TileScoreEffect.h"
#include "progress/TxtScoreEffect.h"

using namespace engine;

namespace {
constexpr int kButterflyPreload = 3;
constexpr int kNormalPreload = 3;
constexpr int kScoreTextPreload = 2;
}  // namespace

// An empty factory must stay empty: wrapped in a lambda it would look like a usable template and
// get past the tests in the spawn methods.
template <class T>
PrefabOf<T> EffectManager::FromObjectFactory(const Prefab& p) {
    if (!p) return {};
    return [p](RectTransform* parent) -> T* {
        GameObject* go = p(parent);
        return go ? go->GetComponent<T>() : nullptr;
    };
}

RectTransform* EffectManager::Parent() const {
    return parentEffect ? parentEffect : transform();
}

// The look's own template comes first, then the one listed under its name, then the default. This
// choice is made once per name, so a later look with the same scoreEffectName draws from the
// existing pool.
TileScoreEffect* EffectManager::ButterflySpawn(const TileConfig& tileConfig, Vector3 pos) {
    const std::string& key = tileConfig.scoreEffectName;
    auto it = butterflyPools.find(key);
    if (it == butterflyPools.end()) {
        PrefabOf<TileScoreEffect> tmpl = FromObjectFactory<TileScoreEffect>(tileConfig.scoreEffect);
        if (!tmpl) {
            auto named = butterflyTemplates.find(key);
            tmpl = named != butterflyTemplates.end() ? named->second : defaultButterfly;
        }
        if (!tmpl) {
            Debug::LogError("No butterfly template for \"" + key + "\"");
            return nullptr;
        }
        auto pool = std::make_unique<SpawnPoolCustom<TileScoreEffect>>();
        pool->Init(std::move(tmpl), kButterflyPreload, Parent());
        it = butterflyPools.emplace(key, std::move(pool)).first;
    }
    return it->second->Spawn(Parent(), pos, Quaternion::identity());
}

PoolElem* EffectManager::NormalEffectSpawn(const std::string& inName,
                                           const PrefabOf<PoolElem>& tmpl, Vector3 pos) {
    auto it = normalEffectPools.find(inName);
    if (it == normalEffectPools.end()) {
        if (!tmpl) return nullptr;
        auto pool = std::make_unique<SpawnPoolCustom<PoolElem>>();
        pool->Init(tmpl, kNormalPreload, Parent());
        it = normalEffectPools.emplace(inName, std::move(pool)).first;
    }
    return it->second->Spawn(Parent(), pos, Quaternion::identity());
}

PoolElem* EffectManager::NormalEffectSpawn(const std::string& inName, const Prefab& tmpl,
                                           Vector3 pos) {
    // The pool is made once per name; later calls do not need the template again.
    if (normalEffectPools.count(inName))
        return NormalEffectSpawn(inName, PrefabOf<PoolElem>{}, pos);
    return NormalEffectSpawn(inName, FromObjectFactory<PoolElem>(tmpl), pos);
}

TxtScoreEffect* EffectManager::EffectScoreSpawn(Vector3 pos) {
    if (!scoreEffectPool) {
        if (!txtScoreEffect) return nullptr;
        scoreEffectPool = std::make_unique<SpawnPoolCustom<TxtScoreEffect>>();
        scoreEffectPool->Init(txtScoreEffect, kScoreTextPreload, Parent());
    }
    return scoreEffectPool->Spawn(Parent(), pos, Quaternion::identity());
}

void EffectManager::PlayScoreEffect() {
    if (!scorePosFinalPos) return;
    NormalEffectSpawn(scoreExplosionName, scoreExplosion, scorePosFinalPos->position());
}

PoolElem* EffectManager::PlayGrassGenerateEffect(const std::vector<ScoreEffectParam>& matches,
                                                 Vector3 finalPos) {
    // Only the first match launches a sprite, however many there are.
    if (matches.empty()) return nullptr;
    RectTransform* layer = Parent();
    PoolElem* sprite = NormalEffectSpawn(grassEffectName, grassEffect, matches.front().pos);
    if (!sprite) return nullptr;
    // The path needs both ends in the layer's coordinates: the start is read back after the spawn
    // has placed the sprite, and the world-space target is converted.
    const Vector3 p0 = sprite->transform()->localPosition();
    const Vector3 p3 = layer->InverseTransformPoint(finalPos);
    const BezierPath path =
        BezierFlight::GrassPath(p0, p3, startAngle, endAngle, startFactor, endFactor);

    CurveFlyer* flyer = CurveFlyer::On(sprite->gameObject());
    flyer->destinationWorld = finalPos;
    // A flyer that already has its callback keeps it. The lambda therefore reads destinationWorld
    // on landing instead of capturing finalPos, so a reused sprite bursts at its latest target.
    if (!flyer->onLanded)
        // The flyer calls this from its own linked flight, so it is alive; the manager
        // may not be.
        flyer->onLanded = [self = Weak<EffectManager>(this), flyer] {
            if (EffectManager* fx = self.get())
                fx->NormalEffectSpawn(fx->grassEffectExplosionName, fx->grassEffectExplosion,
                                      flyer->destinationWorld);
            // This runs even when the manager has gone, so the sprite is still switched off after
            // its flight.
            flyer->gameObject()->SetActive(false);
        };
    flyer->Fly(path, durationGrassEffect, grassEase);
    return sprite;
}

// Butterfly pools are searched first, so they hide a normal pool of the same name; a pool not yet
// built counts as 0.
int EffectManager::CreatedCount(const std::string& poolName) const {
    if (auto it = butterflyPools.find(poolName); it != butterflyPools.end())
        return it->second->createdCount();
    if (auto it = normalEffectPools.find(poolName); it != normalEffectPools.end())
        return it->second->createdCount();
    if (poolName == "score_text" && scoreEffectPool) return scoreEffectPool->createdCount();
    return 0;
}
