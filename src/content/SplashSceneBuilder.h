#pragma once

namespace engine {
class Scene;
}  // namespace engine

// Scene 0, "Logo": the garden picture covering the screen, the game's name, the progress
// bar and the splash that runs the start-up.
void BuildSplashScene(engine::Scene& scene);
