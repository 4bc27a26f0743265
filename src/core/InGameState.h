#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/Drop.h"
#include "core/MatchEnd.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Prefab.h"
#include "progress/Signal.h"

class SingleTile;
struct ScoreEffectParam;
template <class T>
class SpawnPoolCustom;

// The match controller: drag flags, the rotate balance, the road of one drop, the end
// state, pause and resume, and the match's tile pool.
class InGameState : public engine::MonoSingleton<InGameState> {
  public:
    static inline int MAX_ROTATE_PER_MATCH = 5;

    // Settings.
    engine::RectTransform* canvasRect = nullptr;
    engine::PrefabOf<SingleTile> tilePrefab;

    // One-shot action lists: run once, in the order added, then emptied.
    std::vector<std::function<void()>> onEndDrag;
    std::vector<std::function<void()>> onApplicationPauseEvent;
    Signal<int> onRotate;  // the total rotate balance, whenever the free balance is set

    InGameState();
    ~InGameState() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;

    virtual bool IsDrag() const { return isDrag; }
    virtual void SetIsDrag(bool v) { isDrag = v; }
    virtual bool IsEndDrag() const { return isEndDrag; }
    // true ends the drag: runs the pending drop (the released piece calls it).
    virtual void SetIsEndDrag(bool value);
    // The road of one drop, from the highlight going off to the drag flags cleared. Of a
    // drop that is not accepted only those two and the end-of-drag actions run.
    void RunDrop(const Drop& drop);
    // What a release would do now: the board's last answer for the dragged piece.
    const Drop& PendingDrop() const { return pendingDrop; }
    void SetPendingDrop(const Drop& drop) { pendingDrop = drop; }
    bool IsDropSuccess() const { return pendingDrop.accepted; }
    MatchEnd IsGameOver() const { return isGameOver; }
    void SetIsGameOver(MatchEnd value);

    int RotateAmountFree() const { return rotateAmountFree; }
    void SetRotateAmountFree(int v);
    int RotateAmountTotal() const;
    void IncreaseRotateOnRotate();
    void DecreaseRotateOnRotate();

    // Closes the books of the match that ends (the match-end popups, a reset during play).
    void SetupNewMatch(bool inIsReset);
    // Prepares and starts the next match on the same board and tray.
    void WaitToRestartGame(bool isReset);

    // Shows (true) or lifts (false) the cover that blocks play while a full-screen ad
    // loads; it lifts itself after four seconds whatever the ad flow does.
    void StopPlayGame(bool isStop);
    engine::Routine StopLoadingAdPanelAfter(float sec);
    static constexpr float kLoadingAdCoverSeconds = 4;
    // Cleared just before the game itself sends the player away (an ad, the store), so
    // that coming back does not count as a pause.
    void SetIsShowAdOnPause(bool v) { isShowAdOnPause = v; }
    bool IsShowAdOnPause() const { return isShowAdOnPause; }
    int64_t StartPlayTime() const { return startPlayTime; }
    int64_t StartPauseTime() const { return startPauseTime; }
    // Seconds away from which a return may bring the pause ad, and whether it may at all;
    // the ad schedule sets them.
    static inline int timePauseApp = 30;
    static inline bool isShowForceAdPauseApp = false;
    // What a return that is due the pause ad runs; the full-screen ad unit sets it.
    static inline std::function<void()> onPauseAdDue;
    // The first thing the match does when its scene starts: asks whether this build must
    // be updated (the popups register the check).
    static inline std::function<void()> onCheckForceUpdate;
    // Whether the return after `awaySeconds` away asks for the pause ad.
    bool WantsPauseAd(int64_t awaySeconds) const;

    engine::Vector2 FactorScreenDif() const { return factorScreenDif; }
    SingleTile* TileSpawn(engine::Vector3 position, engine::RectTransform* parent);

    int MoveCount() const { return moveCount; }
    int RotateUsed() const { return rotateUsed; }
    int ReviveTime() const { return reviveTime; }
    void AddReviveTime() { reviveTime += 1; }
    bool IsReset() const { return isReset; }

  private:
    void UpdateFactorScreenDif();
    static void RunOnce(std::vector<std::function<void()>>& list);
    void PlayPlacingSound() const;
    // Points and combo, then the goal, the grass and the forced-ad question when it scored.
    void ScoreDrop(const std::vector<ScoreEffectParam>& cleared);
    // The player's statistics in the profile: a scoring drop, and a match as it ends.
    bool CountsForStats() const;
    void RecordDropStats(const std::vector<ScoreEffectParam>& cleared);
    void RecordMatchStats();
    void SettleNegativeFreeRotate();
    void RefillTrayAndCheckGameOver();
    void SaveMatch();

    int rotateAmountFree = 0;
    int rotateUsed = 0;
    int moveCount = 0;
    int reviveTime = 0;
    MatchEnd isGameOver = MatchEnd::Playing;
    bool isReset = false;
    int64_t startPlayTime = 0;
    int64_t startPauseTime = 0;
    bool isShowAdOnPause = true;
    bool isDrag = false;
    Drop pendingDrop;
    bool isEndDrag = false;
    engine::Vector2 factorScreenDif{1, 1};
    engine::Vector2Int factorScreenSize{0, 0};
    engine::Vector2 factorCanvasSize{0, 0};
    std::unique_ptr<SpawnPoolCustom<SingleTile>> tilesPool;
    engine::Coroutine loadingAdCover;
};
