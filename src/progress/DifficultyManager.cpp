/*
 * Turns the chosen level table into quota keepers for piece size, colour count and colour, from
 * which new pieces are dealt. Awake loads the tables, then a coroutine waits for the difficulty
 * answer, picks a table, finds the player's level and fills the keepers before it raises the
 * completion flag. Dealing, level changes and restarts all work on that same current level and
 * those keepers. ColorDistribute reads the current level's colour count, the discounts and the
 * reduction rates, so these must be in place before it runs.
 */
#include "progress/DifficultyManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "engine/io/JsonUtility.h"
#include "progress/GameTuneManager.h"
#include "progress/LevelQuotas.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticFacts.h"

using namespace engine;

namespace {
template <class T>
bool LoadAsset(const char* path, T& out) {
    std::string err;
    auto doc = JsonUtility::ReadAsset(path, &err);
    JsonResult r = doc ? JsonUtility::FromJson(*doc, out) : JsonResult::Fail(err);
    if (!r) Debug::LogError(std::string("difficulty data: ") + path + ": " + r.error);
    return r.ok;
}

struct ShapeBuckets {
    std::vector<TileShapArr> tileShapes;
    FD_JSON_FIELDS(tileShapes)
};

// Null while no user data manager is alive; callers then fall back to level 0, no losses and a
// start time of 0.
const UserDataModel* User() {
    return UserDataManager::IsAlive() ? UserDataManager::instance->DataModel() : nullptr;
}
}  // namespace

bool DifficultyManager::LoadAuthoredData() {
    bool ok = true;
    // The load stands left of `&&` so that one failed table does not stop the later ones from
    // being read.
    for (int i = 0; i < 5; ++i) ok = LoadAsset(kLevelTableAssets[i], gameStats[i]) && ok;
    // Read into a local first, so a failed read leaves tileShapes as it was.
    ShapeBuckets buckets;
    if (LoadAsset(kShapesAsset, buckets))
        tileShapes = std::move(buckets.tileShapes);
    else
        ok = false;
    ok = LoadAsset(kDiscountAsset, lastColorDiscountConfigsDefault) && ok;
    return ok;
}

void DifficultyManager::Awake() {
    MonoSingleton::Awake();
    if (instance != this) return;
    // Captures nothing and looks the instance up at each call, so the hook may outlive this
    // object.
    AnalyticFacts::fromDifficulty = [](AnalyticFacts& f) {
        if (IsAlive()) f.curIndexLevel = instance->CurIndexLevel();
    };
    // One filled table is enough to skip all loading, so whoever fills tables beforehand must
    // supply the shapes and discounts too.
    bool empty = std::all_of(gameStats.begin(), gameStats.end(),
                             [](const GameStatDriven& g) { return g.gameStatEntitys.empty(); });
    if (empty) LoadAuthoredData();
}

void DifficultyManager::Start() {
    if (instance != this) return;
    StartCoroutine(StartSequence());
}

Routine DifficultyManager::StartSequence() {
    co_await WaitUntil([] {
        return GameTuneManager::IsAlive() && GameTuneManager::instance->AnswerDifficultyComplete();
    });
    SetGameStat();
    if (gameStatChosen.gameStatEntitys.empty()) {
        Debug::LogError("difficulty data: the chosen level table is empty; levels cannot start");
        co_return;
    }
    const UserDataModel* user = User();
    // A missing user counts as -1 and becomes 0; a saved level of 60 with a table of 50 entries
    // becomes 49.
    curIndexLevel = std::min(std::max(user ? user->level : -1, 0), LastLevelIndex());
    curStat = gameStatChosen.gameStatEntitys[curIndexLevel].ParseToModel();
    groupTileCount = DistributionGroup(curStat.TCB);
    // The fixed 5 keeps the index inside both arrays however large tileShapeLength is set.
    for (int i = 0; i < tileShapeLength && i < 5; ++i)
        groupsCRB[i] = DistributionGroup(curStat.CRB[i]);
    lastColorDiscounts = lastColorDiscountConfigsDefault.lastColorDiscountConfigs;
    const int n = curStat.Color_count;
    // Equal shares to begin with, 0.25 each for 4 colours, until ColorDistribute below replaces
    // them. A count of 0 or less gives an empty list and avoids the division.
    groupsColorCount = DistributionGroup(std::vector<float>(std::max(n, 0), n > 0 ? 1.0f / n : 0));
    // Copied before ColorDistribute, which reads these rates; the two Lvl20 rates keep their local
    // values.
    if (RemoteConfigManager::IsAlive()) {
        RemoteConfigManager* remote = RemoteConfigManager::instance;
        colorReduceRate = remote->ColorReduceRate();
        normalDiffReduceTime = remote->NormalDiffReduceTime();
        colorReduceStartingRate = remote->ColorReduceStartingRate();
    }
    ColorDistribute();
    // After the first targets: the first match of a run uses the authored discounts.
    if (RemoteConfigManager::IsAlive() &&
        !RemoteConfigManager::instance->LastColorDiscount().empty())
        lastColorDiscounts = RemoteConfigManager::instance->LastColorDiscount();
    isLoadLevelDataComplete = true;
}

void DifficultyManager::SetGameStat() {
    DifficultyType type = GameTuneManager::IsAlive() ? GameTuneManager::instance->GetDifficulty()
                                                     : DifficultyType::Easy;
    int index;
    switch (type) {
        case DifficultyType::Very_Hard:
            index = 0;
            break;
        case DifficultyType::Hard:
            index = 1;
            break;
        case DifficultyType::Medium:
            index = 2;
            break;
        case DifficultyType::Very_Easy:
            index = 4;
            break;
        default:
            index = 3;
            break;
    }
    // A table that could not be read (logged when it was loaded) would leave the player on
    // the splash for good: play the nearest one that did load, easier ones first.
    const int tables = static_cast<int>(gameStats.size());
    int use = index;
    // Widens the search one step at a time and stops once `use` names a filled table: from medium
    // (2) it tries 3, 1, 4, 0. When all are empty `use` stays at `index`.
    for (int step = 1; gameStats[use].gameStatEntitys.empty() && step < tables; ++step) {
        if (index + step < tables && !gameStats[index + step].gameStatEntitys.empty())
            use = index + step;
        else if (index - step >= 0 && !gameStats[index - step].gameStatEntitys.empty())
            use = index - step;
    }
    if (use != index)  // only ever a table that loaded
        Debug::LogError(StrCat("difficulty data: ", kLevelTableAssets[index],
                               " has no levels; playing ", kLevelTableAssets[use], " instead"));
    gameStatChosen = gameStats[use];
}

int DifficultyManager::LastLevelIndex() const {
    // An empty table also gives 0, so check for emptiness before indexing with the result.
    return std::max(static_cast<int>(gameStatChosen.gameStatEntitys.size()) - 1, 0);
}

float DifficultyManager::GetDiscountColor() const {
    // Discount bands use shown level numbers, which start at 1, hence the + 1.
    return LevelQuotas::Discount(lastColorDiscounts, curIndexLevel + 1);
}

void DifficultyManager::ColorDistribute() {
    const int level = curIndexLevel + 1;
    const UserDataModel* user = User();
    const int64_t losses = user ? user->losingALvlCount : 0;
    const int64_t started = user ? user->timeStampStartLvl : 0;
    LevelQuotas::ReductionRates rates;
    rates.startingLvl20 = colorReduceStartingRateLvl20;
    rates.rateLvl20 = colorReduceRateLvl20;
    rates.starting = colorReduceStartingRate;
    rates.rate = colorReduceRate;
    rates.secondsPerStep = normalDiffReduceTime;
    const float reduction =
        LevelQuotas::Reduction(level, losses, Helper::GetTimestampSecond() - started, rates);
    // Elapsed time is taken at the moment of the call, so the targets stay fixed until the next
    // call even as time passes.
    groupsColorCount.Reset(
        LevelQuotas::ColourTargets(curStat.Color_count, reduction + GetDiscountColor()));
}

int DifficultyManager::GetTileShapeInfo(std::vector<int>& valueColor) {
    // Dealing updates the keepers' counts, so every call influences later pieces; don't call it
    // just to peek.
    return LevelQuotas::DealPiece(groupTileCount, groupsCRB, groupsColorCount, valueColor);
}

const TilesShape& DifficultyManager::GetShape(int tileCount) const {
    // Static, so the reference returned for an out-of-range count stays valid.
    static const TilesShape none{};
    if (tileCount < 1 || tileCount > static_cast<int>(tileShapes.size())) return none;
    return tileShapes[tileCount - 1].GetRandom();
}

void DifficultyManager::NextLevel() {
    // On the last level the index stays put, so that level is set up again.
    curIndexLevel = std::min(curIndexLevel + 1, LastLevelIndex());
    if (UserDataManager::IsAlive()) UserDataManager::instance->SetupLevel(curIndexLevel);
    ApplyLevel();
    ColorDistribute();
}

// Leaves the colour keeper alone; the caller follows with ColorDistribute, which needs the new
// colour count.
void DifficultyManager::ApplyLevel() {
    if (gameStatChosen.gameStatEntitys.empty()) return;
    curStat = gameStatChosen.gameStatEntitys[curIndexLevel].ParseToModel();
    groupTileCount.Reset(curStat.TCB);
    for (int i = 0; i < tileShapeLength && i < 5; ++i) groupsCRB[i].Reset(curStat.CRB[i]);
}

void DifficultyManager::Restart(int isGameOver) {
    groupTileCount.Reset(nullptr);
    for (auto& g : groupsCRB) g.Reset(nullptr);
    // A lost match recomputes the colour targets from the current losses and time; a reset from
    // the pause menu keeps them and only clears the counts.
    if (isGameOver != 0)
        ColorDistribute();
    else
        groupsColorCount.Reset(nullptr);
}
