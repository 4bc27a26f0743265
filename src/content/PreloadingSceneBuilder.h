#pragma once

class Scene;

// Scene 2, "PreLoading": the game's managers, which load their files as they are created
// and live on through the switch to the match scene.
void BuildPreloadingScene(Scene& scene);
