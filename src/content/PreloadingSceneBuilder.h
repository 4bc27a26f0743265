#pragma once

namespace engine {
class Scene;
}  // namespace engine

// Scene 2, "PreLoading": the game's managers, which load their files as they are created
// and live on through the switch to the match scene.
void BuildPreloadingScene(engine::Scene& scene);
