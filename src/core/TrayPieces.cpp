/*
 * Turns the live tray into plain values for the planner, in the order of GroupTilesInfo, reading
 * the rotate balance once for all pieces.
 */
#include "core/TrayPieces.h"

#include "core/CreateGroupZone.h"
#include "core/GroupTiles.h"
#include "core/InGameState.h"

using namespace engine;

namespace TrayPieces {

std::vector<DropPlanner::Piece> ForPlanner() {
    std::vector<DropPlanner::Piece> pieces;
    if (!CreateGroupZone::IsAlive() || !InGameState::IsAlive()) return pieces;
    const int balance = InGameState::instance->RotateAmountTotal();
    for (GroupTiles* g : CreateGroupZone::instance->GroupTilesInfo()) {
        DropPlanner::Piece p;
        if (g->IsActive()) {
            p.grid = g->TileArrDataInt();
            // With a balance of 0, a piece at CountRotate 1 may still turn, one at 0 may not.
            p.canRotate = g->btnRotate && (g->CountRotate() != 0 || balance > 0);
        }
        pieces.push_back(std::move(p));
    }
    return pieces;
}

}  // namespace TrayPieces
