#include "content/GameEntry.h"

#include "content/MatchScene.h"
#include "engine/core/Scene.h"

// Until the start-up's splash exists, the game opens straight into the match scene, whose
// builder brings up the managers it needs (see MatchScene.h).
void BootGame() {
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
}
