/*
 * Ties the splash and preloading builders to their scene numbers and names, which must happen
 * before either scene is loaded by them.
 */
#include "content/StartupScenes.h"

#include "content/PreloadingSceneBuilder.h"
#include "content/SplashSceneBuilder.h"
#include "engine/core/Scene.h"
#include "startup/BuildScenes.h"

using namespace engine;

void RegisterStartupScenes() {
    SceneManager::RegisterScene(BuildScenes::kLogo, BuildScenes::kLogoName, BuildSplashScene);
    SceneManager::RegisterScene(BuildScenes::kPreLoading, BuildScenes::kPreLoadingName,
                                BuildPreloadingScene);
}
