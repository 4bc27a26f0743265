#include "content/GameEntry.h"

#include "content/GardenAdPresenter.h"
#include "content/MatchScene.h"
#include "content/StartupScenes.h"
#include "engine/core/Scene.h"
#include "startup/BuildScenes.h"

using namespace engine;

// The splash opens first and brings the preloading scene with the managers up beside it;
// once the level tables are ready it switches to the match.
void BootGame() {
    GardenAdPresenter::Install();  // where the local ad network draws its ads
    RegisterStartupScenes();
    MatchScene::Register();
    SceneManager::LoadScene(BuildScenes::kLogo);
}
