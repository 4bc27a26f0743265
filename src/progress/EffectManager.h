#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Ease.h"
#include "progress/PoolElem.h"
#include "progress/ScoreEffectParam.h"
#include "progress/SpawnPoolCustom.h"

struct TileConfig;
class TileScoreEffect;
class TxtScoreEffect;

// The short animations of a scoring drop, all pooled under one parent: butterflies to the
// score, "+N" texts, bursts at the score, and grass sprites flying to new grass cells.
class EffectManager : public engine::MonoSingleton<EffectManager> {
  public:
    // Settings.
    engine::RectTransform* parentEffect = nullptr;
    engine::PrefabOf<TxtScoreEffect> txtScoreEffect;
    engine::PrefabOf<PoolElem> scoreExplosion;
    std::string scoreExplosionName = "score_burst";
    engine::RectTransform* scorePosFinalPos = nullptr;
    engine::PrefabOf<PoolElem> grassEffect;
    std::string grassEffectName = "grass_flight";
    engine::PrefabOf<PoolElem> grassEffectExplosion;
    std::string grassEffectExplosionName = "grass_burst";
    engine::Ease grassEase = engine::Ease::OutSine;
    float durationGrassEffect = 0.7f;
    float startAngle = 80;
    float endAngle = 80;
    float startFactor = 0.8f;
    float endFactor = 0.8f;
    // Butterfly templates by the name a tile look gives (`scoreEffectName`), for looks
    // that carry no template of their own; `defaultButterfly` for names not listed.
    std::map<std::string, engine::PrefabOf<TileScoreEffect>> butterflyTemplates;
    engine::PrefabOf<TileScoreEffect> defaultButterfly;

    float DurationGrassEffect() const { return durationGrassEffect; }

    TileScoreEffect* ButterflySpawn(const TileConfig& tileConfig, engine::Vector3 pos);
    PoolElem* NormalEffectSpawn(const std::string& inName, const engine::PrefabOf<PoolElem>& tmpl,
                                engine::Vector3 pos);
    // The same for templates written as plain object factories.
    PoolElem* NormalEffectSpawn(const std::string& inName, const engine::Prefab& tmpl,
                                engine::Vector3 pos);
    TxtScoreEffect* EffectScoreSpawn(engine::Vector3 pos);
    void PlayScoreEffect();
    PoolElem* PlayGrassGenerateEffect(const std::vector<ScoreEffectParam>& matches,
                                      engine::Vector3 finalPos);

    bool WantsUpdate() const override { return false; }
    // How many effects each pool has made (the state dump, tests).
    int CreatedCount(const std::string& poolName) const;

  private:
    template <class T>
    static engine::PrefabOf<T> FromObjectFactory(const engine::Prefab& p);
    engine::RectTransform* Parent() const;

    std::map<std::string, std::unique_ptr<SpawnPoolCustom<TileScoreEffect>>> butterflyPools;
    std::map<std::string, std::unique_ptr<SpawnPoolCustom<PoolElem>>> normalEffectPools;
    std::unique_ptr<SpawnPoolCustom<TxtScoreEffect>> scoreEffectPool;
};
