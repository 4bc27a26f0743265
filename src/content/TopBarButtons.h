#pragma once

namespace engine {
class RectTransform;
}  // namespace engine

// The controls at the ends of the match screen's top bar: the pause button at the left,
// the coin counter (a door to the shop) at the right; and the rank icons beside the
// level, which open the list of ranks.
namespace TopBarButtons {

void Build(engine::RectTransform* topBar);

}  // namespace TopBarButtons
