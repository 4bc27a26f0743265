/*
 * Stores two lambdas in static callback slots, so the match side can open these popups without
 * naming them; calling Link again overwrites the slots.
 */
#include "content/MenuHooks.h"

#include "ads/shop/OutOfRotatePU.h"
#include "core/InGameState.h"
#include "core/RotateBtn.h"
#include "ui/NewVersionPU.h"

using namespace engine;

namespace MenuHooks {

void Link() {
    InGameState::onCheckForceUpdate = [] { NewVersionPU::CheckAtMatchStart(); };
    RotateBtn::onOutOfRotate = [](Vector3 position, Side side) {
        OutOfRotatePU::ShowAt(position, side);
    };
}

}  // namespace MenuHooks
