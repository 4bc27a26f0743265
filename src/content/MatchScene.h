#pragma once

namespace engine {
class Scene;
}  // namespace engine

// The match scene (build index 1): background, top bar, score area, board, tray, the
// rooms for the rotate counter and the combo banner, and the popup layer on top.
//
// The game reaches it through the splash, which brings the managers up in the preloading
// scene. Opened on its own (tests, tools), the builder brings up the player-data and
// tuning managers itself (CreateProgressManagers) and holds the match back until the
// difficulty tables are ready: the board draws its start from the current level.
namespace MatchScene {

constexpr int kBuildIndex = 1;
constexpr const char* kName = "Game";

void Build(engine::Scene& scene);
// Registers the scene with the scene manager.
void Register();

}  // namespace MatchScene
