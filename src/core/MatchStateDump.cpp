/*
 * Turns the running match into the JSON sections of the state dump. Register hands one builder
 * function per section to StateDump, and the builders look up the live singletons at the moment
 * they are called, keeping nothing between calls. Board, Tray, CellCenters and Match answer null
 * when the object they describe is not alive. Point is the shared step that turns world positions
 * into canvas units, for the tray pieces and the cell centres alike.
 */
#include "core/MatchStateDump.h"

#include <nlohmann/json.hpp>

#include "core/CreateGroupZone.h"
#include "core/GoalManager.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "core/MatchStats.h"
#include "engine/core/GameObject.h"
#include "engine/io/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasUnits.h"
#include "progress/DifficultyManager.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"

using namespace engine;

using nlohmann::json;

namespace {

json Point(Vector3 world) {
    Vector2 u = CanvasUnits::FromWorld(world);
    return json::array({u.x, u.y});
}

json Board() {
    if (!HolderBar::IsAlive()) return nullptr;
    const HolderBar& bar = *HolderBar::instance;
    // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
    // array.
    return {{"rows", bar.RowNumber()},
            {"cols", bar.ColNumber()},
            {"cells", bar.HoldersDataInt().ToRows()},
            {"vacantCount", bar.VacantCount()}};
}

// Gives a nested array of [x, y] points: entry [r][c] is the centre of the cell at row r, column
// c.
json CellCenters() {
    if (!HolderBar::IsAlive()) return nullptr;
    const HolderBar& bar = *HolderBar::instance;
    json rows = json::array();
    for (int r = 0; r < bar.RowNumber(); ++r) {
        json row = json::array();
        for (int c = 0; c < bar.ColNumber(); ++c) row.push_back(Point(bar.HolderComPos(r, c)));
        rows.push_back(std::move(row));
    }
    return rows;
}

json Tray() {
    // The board is needed as well as the tray, because "fits" asks it whether the piece can still
    // be placed.
    if (!CreateGroupZone::IsAlive() || !HolderBar::IsAlive()) return nullptr;
    json slots = json::array();
    for (GroupTiles* g : CreateGroupZone::instance->GroupTilesInfo()) {
        // A used slot stays in the list, so slot positions in the dump do not shift. Its grid is
        // an empty array and its "fits" is false, without the board being asked.
        const bool active = g->IsActive();
        slots.push_back({{"active", active},
                         {"grid", active ? json(g->TileArrDataInt().ToRows()) : json::array()},
                         {"countRotate", g->CountRotate()},
                         {"fits", active && HolderBar::instance->CheckCanPutGroupOnBoard(g)},
                         {"center", Point(g->GetStartPos(false))},
                         {"rotateCenter", Point(g->GetStartPos(true))}});
    }
    return slots;
}

// The running match: score and goal, level, end state, counters and the rotate balance,
// with the profile's figures beside them.
json Match() {
    if (!InGameState::IsAlive()) return nullptr;
    const InGameState& game = *InGameState::instance;
    json m = {{"isGameOver", static_cast<int>(game.IsGameOver())},
              {"moveCount", game.MoveCount()},
              {"rotateFree", game.RotateAmountFree()},
              {"reviveTime", game.ReviveTime()}};
    // The managers are checked one by one, and the keys of one that is not alive are left out. A
    // reader must therefore test for "score" or "goal" before using it; a missing key is not a
    // zero.
    if (ScoreManager::IsAlive()) {
        m["score"] = ScoreManager::instance->Score();
        m["scoreUI"] = ScoreManager::instance->ScoreUI();
        m["matchCount"] = ScoreManager::instance->MatchCount();
    }
    if (GoalManager::IsAlive()) {
        m["goal"] = GoalManager::instance->Goal();
        m["scoreGoal"] = GoalManager::instance->ScoreGoal();
        m["level"] = GoalManager::instance->CurLevel();
    }
    if (DifficultyManager::IsAlive())
        m["curIndexLevel"] = DifficultyManager::instance->CurIndexLevel();
    if (HolderBar::IsAlive()) m["vacantCount"] = HolderBar::instance->VacantCount();
    const UserDataModel* profile =
        UserDataManager::IsAlive() ? UserDataManager::instance->DataModel() : nullptr;
    // Without a profile this key is still written, as 0, while the "profile" object below is left
    // out.
    m["rotateOwned"] = profile ? profile->rotateItem : 0;
    if (profile)
        m["profile"] = {{"coin", profile->coin},
                        {"level", profile->level},
                        {"matchCount", profile->matchCount}};
    return m;
}

// Answers an object even without a match, since the first four figures are static counters; the
// match's own figures are added while it is alive.
json Stats() {
    json s = {{"drops", MatchStats::dropsMade},
              {"tilesCleared", MatchStats::tilesCleared},
              {"grassGrown", MatchStats::grassGrown},
              {"matchesStarted", MatchStats::matchesStarted}};
    if (InGameState::IsAlive()) {
        s["moveCount"] = InGameState::instance->MoveCount();
        s["isGameOver"] = static_cast<int>(InGameState::instance->IsGameOver());
        s["rotateAmountTotal"] = InGameState::instance->RotateAmountTotal();
    }
    return s;
}

}  // namespace

namespace MatchStateDump {

void Register() {
    // The flag outlives the call, so a second Register returns here and no section is added twice.
    static bool done = false;
    if (done) return;
    done = true;
    StateDump::AddSection("board", Board);
    StateDump::AddSection("tray", Tray);
    StateDump::AddSection("cellCenters", CellCenters);
    StateDump::AddSection("stats", Stats);
    StateDump::AddSection("match", Match);
}

}  // namespace MatchStateDump
