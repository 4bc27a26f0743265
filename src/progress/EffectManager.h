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
class EffectManager : public MonoSingleton<EffectManager> {
  public:
    // Settings.
    RectTransform* parentEffect = nullptr;
    PrefabOf<TxtScoreEffect> txtScoreEffect;
    PrefabOf<PoolElem> scoreExplosion;
    std::string scoreExplosionName = "score_burst";
    RectTransform* scorePosFinalPos = nullptr;
    PrefabOf<PoolElem> grassEffect;
    std::string grassEffectName = "grass_flight";
    PrefabOf<PoolElem> grassEffectExplosion;
    std::string grassEffectExplosionName = "grass_burst";
    Ease grassEase = Ease::OutSine;
    float durationGrassEffect = 0.7f;
    float startAngle = 80;
    float endAngle = 80;
    float startFactor = 0.8f;
    float endFactor = 0.8f;
    // Butterfly templates by the name a tile look gives (`scoreEffectName`), for looks
    // that carry no template of their own; `defaultButterfly` for names not listed.
    std::map<std::string, PrefabOf<TileScoreEffect>> butterflyTemplates;
    PrefabOf<TileScoreEffect> defaultButterfly;

    float DurationGrassEffect() const { return durationGrassEffect; }

    TileScoreEffect* ButterflySpawn(const TileConfig& tileConfig, Vector3 pos);
    PoolElem* NormalEffectSpawn(const std::string& inName, const PrefabOf<PoolElem>& tmpl,
                                Vector3 pos);
    // The same for templates written as plain object factories.
    PoolElem* NormalEffectSpawn(const std::string& inName, const Prefab& tmpl, Vector3 pos);
    TxtScoreEffect* EffectScoreSpawn(Vector3 pos);
    void PlayScoreEffect();
    PoolElem* PlayGrassGenerateEffect(const std::vector<ScoreEffectParam>& matches,
                                      Vector3 finalPos);

    bool WantsUpdate() const override { return false; }
    // How many effects each pool has made (the state dump, tests).
    int CreatedCount(const std::string& poolName) const;

  private:
    template <class T>
    static PrefabOf<T> FromObjectFactory(const Prefab& p);
    RectTransform* Parent() const;

    std::map<std::string, std::unique_ptr<SpawnPoolCustom<TileScoreEffect>>> butterflyPools;
    std::map<std::string, std::unique_ptr<SpawnPoolCustom<PoolElem>>> normalEffectPools;
    std::unique_ptr<SpawnPoolCustom<TxtScoreEffect>> scoreEffectPool;
};
