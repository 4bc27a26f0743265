#include "core/InGameState.h"

#include <algorithm>
#include <deque>

#include "core/CreateGroupZone.h"
#include "core/DropHooks.h"
#include "core/GoalManager.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/MatchPopups.h"
#include "core/MatchStats.h"
#include "core/SingleTile.h"
#include "core/ThemeManager.h"
#include "core/TutorialGate.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "progress/BonusInfo.h"
#include "progress/DifficultyManager.h"
#include "progress/GameTuneDataManager.h"
#include "progress/RemoteConfigManager.h"
#include "progress/Saturating.h"
#include "progress/SaveGameManager.h"
#include "progress/ScoreManager.h"
#include "progress/SpawnPoolCustom.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticFacts.h"
#include "services/AnalyticManager.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

bool CaptureMatch(MatchSnapshot& s) {
    if (!InGameState::IsAlive() || !HolderBar::IsAlive()) return false;
    const InGameState& game = *InGameState::instance;
    s.ended = game.IsGameOver() != MatchEnd::Playing;
    s.board = HolderBar::instance->HoldersDataInt();
    for (auto& slot : s.tray) {
        slot.active = false;
        slot.curRotate = 0;
    }
    if (CreateGroupZone::IsAlive()) {
        const auto& slots = CreateGroupZone::instance->GroupTilesInfo();
        for (size_t i = 0; i < slots.size() && i < s.tray.size(); ++i) {
            s.tray[i].active = slots[i]->IsActive();
            if (s.tray[i].active) s.tray[i].tiles = slots[i]->TileArrDataInt();
            s.tray[i].curRotate = s.tray[i].active ? slots[i]->CountRotate() : 0;
        }
    }
    s.score = 0;
    s.matchCount = 0;
    if (ScoreManager::IsAlive()) {
        s.score = ScoreManager::instance->Score();
        s.matchCount = ScoreManager::instance->MatchCount();
    }
    s.freeRotate = game.RotateAmountFree();
    s.moveCount = game.MoveCount();
    s.rotateUsed = game.RotateUsed();
    s.goal.reset();
    if (GoalManager::IsAlive()) s.goal = GoalManager::instance->ScoreGoal();
    return true;
}

}  // namespace

InGameState::InGameState() = default;
InGameState::~InGameState() = default;

void InGameState::Awake() {
    MonoSingleton::Awake();
    if (instance != this) return;
    if (RemoteConfigManager::IsAlive())
        MAX_ROTATE_PER_MATCH = RemoteConfigManager::instance->freeRotatePerMatch;
    SetRotateAmountFree(MAX_ROTATE_PER_MATCH);
    startPlayTime = Helper::GetTimestampSecond();
    SaveGameManager::SetMatchCapture(CaptureMatch);
    AnalyticFacts::fromMatch = [](AnalyticFacts& f) {
        if (!IsAlive()) return;
        const InGameState& s = *instance;
        f.isReset = s.IsReset();
        f.isGameOver = static_cast<int>(s.IsGameOver());
        f.moveCount = s.MoveCount();
        f.rotateUsed = s.RotateUsed();
    };
}

void InGameState::OnDestroy() {
    if (instance == this) SaveGameManager::SetMatchCapture(nullptr);
    MonoSingleton::OnDestroy();
}

void InGameState::Start() {
    if (onCheckForceUpdate) onCheckForceUpdate();
    // Not in the creation step: the board checks the saved match when it is created, after
    // this controller, and a match it sets aside must not leave its counters behind.
    const SaveGameModel* saved =
        SaveGameManager::IsAlive() ? SaveGameManager::instance->SavedMatch() : nullptr;
    if (saved) {
        SetRotateAmountFree(saved->freeRotate);
        moveCount = saved->moveCount;
        rotateUsed = saved->rotateUsed;
    }
    UpdateFactorScreenDif();
    const float canvasWidth = canvasRect ? canvasRect->size().x : 0;
    Debug::LogError(StrCat("DPI: ", Screen::dpi / 160.f, "_", Screen::width, "_", canvasWidth));
}

void InGameState::Update() {
    // A desktop window can be resized mid-match, and the ad banner can take room from the
    // canvas; keep the pointer-to-canvas scale true.
    const Vector2 canvas = canvasRect ? canvasRect->size() : Vector2{};
    if (factorScreenSize.x != Screen::width || factorScreenSize.y != Screen::height ||
        canvas.x != factorCanvasSize.x || canvas.y != factorCanvasSize.y)
        UpdateFactorScreenDif();
}

void InGameState::UpdateFactorScreenDif() {
    factorScreenSize = {Screen::width, Screen::height};
    if (!canvasRect || Screen::width <= 0 || Screen::height <= 0) return;
    const Vector2 size = canvasRect->size();
    factorCanvasSize = size;
    factorScreenDif = {size.x / Screen::width, size.y / Screen::height};
}

void InGameState::RunOnce(std::vector<std::function<void()>>& list) {
    // Actions added while the list runs still run in this pass. The batch trades storage
    // with the list instead of taking it, so both keep their capacity and a drop costs
    // no heap; one batch per nesting level, as an action may run another list.
    static std::deque<std::vector<std::function<void()>>> batches;
    static size_t depth = 0;
    if (depth == batches.size()) batches.emplace_back();
    auto& batch = batches[depth++];
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    while (!list.empty()) {
        batch.swap(list);
        for (auto& fn : batch)
            if (fn) fn();
        batch.clear();
    }
}

void InGameState::SetRotateAmountFree(int v) {
    rotateAmountFree = v;
    onRotate.Invoke(RotateAmountTotal());
}

int InGameState::RotateAmountTotal() const {
    int owned = 0;
    if (UserDataManager::IsAlive() && UserDataManager::instance->DataModel())
        owned = UserDataManager::instance->DataModel()->rotateItem;
    return SaturatingAdd(rotateAmountFree, owned);
}

void InGameState::DecreaseRotateOnRotate() {
    SetRotateAmountFree(rotateAmountFree - 1);
    rotateUsed += 1;
}

void InGameState::IncreaseRotateOnRotate() {
    SetRotateAmountFree(rotateAmountFree + 1);
    rotateUsed -= 1;
}

void InGameState::SetIsEndDrag(bool value) {
    if (value) {
        const Drop drop = pendingDrop;
        RunDrop(drop);
        return;
    }
    isEndDrag = false;
    pendingDrop = {};
    isDrag = false;
}

void InGameState::RunDrop(const Drop& drop) {
    isEndDrag = true;
    HolderBar* board = HolderBar::IsAlive() ? HolderBar::instance : nullptr;
    if (board) board->TurnOffHolders();  // highlight off
    if (drop.accepted) {
        if (DropHooks::countMove) DropHooks::countMove();  // the ads' move counter
        PlayPlacingSound();
        // Tiles onto the cells and the cleared groups; then points and combo, the goal,
        // the grass and the forced-ad question.
        if (board) ScoreDrop(board->SetTilesAndScore(drop));
    }
    RunOnce(onEndDrag);  // the piece's own actions, then the cleared tiles' animations
    if (drop.accepted) {
        SettleNegativeFreeRotate();
        RefillTrayAndCheckGameOver();
        moveCount += 1;
        if (!DropHooks::isScriptedMatch || !DropHooks::isScriptedMatch()) SaveMatch();
        if (DropHooks::tellTutorial) DropHooks::tellTutorial();
    }
    onApplicationPauseEvent.clear();
    isEndDrag = false;
    pendingDrop = {};
    isDrag = false;
}

void InGameState::PlayPlacingSound() const {
    if (SoundManager::IsAlive()) SoundManager::instance->PlaySoundByTypeName(SoundInfoType::TILE);
}

void InGameState::ScoreDrop(const std::vector<ScoreEffectParam>& cleared) {
    if (!ScoreManager::IsAlive()) return;
    ScoreManager* score = ScoreManager::instance;
    if (!score->CalculateScore(cleared)) return;  // nothing cleared: no goal, grass or ad
    RecordDropStats(cleared);
    if (GoalManager::IsAlive()) GoalManager::instance->GoalScore(score->Score());
    if (HolderBar::IsAlive()) HolderBar::instance->SpreadVacantTile(cleared);
    if (DropHooks::askForcedAd) DropHooks::askForcedAd();
}

bool InGameState::CountsForStats() const {
    // A scripted tutorial match is the tutorial's, not the player's.
    return UserDataManager::IsAlive() && !TutorialGate::ScriptsMatch();
}

void InGameState::RecordDropStats(const std::vector<ScoreEffectParam>& cleared) {
    if (!CountsForStats()) return;
    int largest = 0, tiles = 0;
    for (const ScoreEffectParam& g : cleared) {
        largest = std::max(largest, g.count);
        tiles += g.count;
    }
    UserDataManager::instance->RecordDrop(static_cast<int>(cleared.size()), largest, tiles);
}

void InGameState::RecordMatchStats() {
    // A match left before its first drop was not played.
    if (!CountsForStats() || moveCount <= 0) return;
    PlayerStats::MatchRecord match;
    match.score = ScoreManager::IsAlive() ? ScoreManager::instance->Score() : 0;
    match.goal = GoalManager::IsAlive() ? GoalManager::instance->ScoreGoal() : 0;
    match.cleared = isGameOver == MatchEnd::LevelCleared;
    UserDataManager::instance->RecordMatchEnd(match, moveCount, reviveTime, rotateUsed);
}

void InGameState::SettleNegativeFreeRotate() {
    // A turn paid from the free balance below 0 is paid for good with one owned rotate.
    if (rotateAmountFree >= 0 || !UserDataManager::IsAlive()) return;
    rotateAmountFree += 1;
    UserDataManager::instance->RotateChangeAmount(-1, false);
}

void InGameState::RefillTrayAndCheckGameOver() {
    if (!CreateGroupZone::IsAlive()) return;
    CreateGroupZone::instance->RefreshGroups();
    CreateGroupZone::instance->CheckGameOver();
}

void InGameState::SaveMatch() {
    if (SaveGameManager::IsAlive()) SaveGameManager::instance->SaveGame();
}

void InGameState::SetIsGameOver(MatchEnd value) {
    // The first end of a match wins; only a revive (Playing) takes it back.
    if (value != MatchEnd::Playing && isGameOver != MatchEnd::Playing) return;
    isGameOver = value;
    if (value == MatchEnd::OutOfSpace) Debug::LogError("isGameOver");
    if (value != MatchEnd::Playing && MatchPopups::showEndBanner) MatchPopups::showEndBanner(value);
}

SingleTile* InGameState::TileSpawn(Vector3 position, RectTransform* parent) {
    if (!tilesPool) {
        tilesPool = std::make_unique<SpawnPoolCustom<SingleTile>>();
        tilesPool->Init(tilePrefab, 1, parent);
    }
    return tilesPool->Spawn(parent, position, Quaternion::identity());
}

void InGameState::OnApplicationPause(bool pause) {
    const int64_t now = Helper::GetTimestampSecond();
    if (pause) {
        startPauseTime = now;
        // The platform may lift a held finger while the game is away: that release must
        // not drop the piece either.
        pendingDrop.accepted = false;
        if (UserDataManager::IsAlive())
            UserDataManager::instance->AddPlayTime(static_cast<int>(now - startPlayTime));
        return;
    }
    startPlayTime = now;
    pendingDrop.accepted = false;  // a drag in progress ends as a refused drop
    RunOnce(onApplicationPauseEvent);
    if (WantsPauseAd(now - startPauseTime) && onPauseAdDue) onPauseAdDue();
    isShowAdOnPause = true;
}

bool InGameState::WantsPauseAd(int64_t awaySeconds) const {
    return isShowAdOnPause && awaySeconds >= timePauseApp && isShowForceAdPauseApp;
}

void InGameState::StopPlayGame(bool isStop) {
    if (!MatchPopups::showLoadingAdCover) return;
    if (!loadingAdCover.isDone()) StopCoroutine(loadingAdCover);
    loadingAdCover = {};
    MatchPopups::showLoadingAdCover(isStop);
    if (isStop) loadingAdCover = StartCoroutine(StopLoadingAdPanelAfter(kLoadingAdCoverSeconds));
}

Routine InGameState::StopLoadingAdPanelAfter(float sec) {
    // Real time: an ad may stop the game clock while it loads.
    co_await WaitForSecondsRealtime(sec);
    if (MatchPopups::showLoadingAdCover) MatchPopups::showLoadingAdCover(false);
}

void InGameState::SetupNewMatch(bool inIsReset) {
    isReset = inIsReset;
    UserDataManager* user = UserDataManager::IsAlive() ? UserDataManager::instance : nullptr;
    const int match = user && user->DataModel() ? user->DataModel()->matchCount : 0;
    RecordMatchStats();
    if (user) {
        user->SetNewMatch(true);
        user->AddPlayTime(static_cast<int>(Helper::GetTimestampSecond() - startPlayTime));
        user->FinishMatch();
    }
    if (AnalyticManager::IsAlive()) {
        AnalyticManager::instance->LogMatchEnd(match);
        AnalyticManager::instance->LogMatchEnd_N(match);
    }
    if (GameTuneDataManager::IsAlive()) {
        const int playTime = user && user->DataModel() ? user->DataModel()->playTimeThisMatch : 0;
        const int scoring = ScoreManager::IsAlive() ? ScoreManager::instance->MatchCount() : 0;
        GameTuneDataManager::instance->SaveData(moveCount, scoring, playTime, match);
    }
    if (user) user->ResetPlayTime();
}

void InGameState::WaitToRestartGame(bool isReset_) {
    if (isReset_) SetupNewMatch(true);
    const bool cleared = isGameOver == MatchEnd::LevelCleared;
    if (!cleared && DifficultyManager::IsAlive())
        DifficultyManager::instance->Restart(static_cast<int>(isGameOver));
    // Only a cleared level leads into a segment; a replay keeps what was shown.
    if (cleared && TutorialGate::Current()) TutorialGate::Current()->CheckIsPlayTut();
    if (GoalManager::IsAlive()) GoalManager::instance->LoadGoal();
    if (SaveGameManager::IsAlive()) SaveGameManager::instance->RestartGame();
    if (ThemeManager::IsAlive()) ThemeManager::instance->RestartGame();
    if (ScoreManager::IsAlive()) ScoreManager::instance->RestartGame();
    if (HolderBar::IsAlive()) HolderBar::instance->RestartGame();
    if (CreateGroupZone::IsAlive()) CreateGroupZone::instance->RestartGame();
    if (BonusInfo::IsAlive()) BonusInfo::instance->RestartGame();
    if (cleared && DifficultyManager::IsAlive() && MatchPopups::showTip) {
        // Levels that bring something new open with a tip.
        constexpr int kTipLevels[] = {1, 5, 6, 7, 8, 14, 19, 24};
        const int level = DifficultyManager::instance->CurIndexLevel();
        for (int l : kTipLevels)
            if (l == level) MatchPopups::showTip();
    }
    startPlayTime = Helper::GetTimestampSecond();
    rotateAmountFree = MAX_ROTATE_PER_MATCH;
    moveCount = 0;
    rotateUsed = 0;
    onRotate.Invoke(RotateAmountTotal());
    reviveTime = 0;
    isGameOver = MatchEnd::Playing;
    MatchStats::matchesStarted += 1;
    // The new level is fully laid out and playing: a segment may begin on it now.
    if (cleared) TutorialGate::Tell(TutorialGate::Notice::PrepareStage);
}
