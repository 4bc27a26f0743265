#include "progress/ProgressManagers.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "progress/DataFolderCheck.h"
#include "progress/DifficultyManager.h"
#include "progress/GameTuneDataManager.h"
#include "progress/GameTuneManager.h"
#include "progress/RemoteConfigManager.h"
#include "progress/SaveGameManager.h"
#include "progress/UserDataManager.h"

using namespace engine;

namespace {
template <class T>
void Add(GameObject* holder, const char* name) {
    GameObject::Create(name, holder->transform())->AddComponent<T>();
}
}  // namespace

GameObject* CreateProgressManagers(RectTransform* parent) {
    // Said once, before the managers try their files: a folder that takes no writes
    // would otherwise lose the whole run's progress without a word.
    CheckDataFolder(Application::persistentDataPath());
    GameObject* holder = GameObject::Create("ProgressManagers", parent);
    // Remote values first: the others read their defaults from it as they come up.
    Add<RemoteConfigManager>(holder, "RemoteConfigManager");
    Add<UserDataManager>(holder, "UserDataManager");
    Add<SaveGameManager>(holder, "SaveGameManager");
    Add<GameTuneDataManager>(holder, "GameTuneDataManager");
    Add<GameTuneManager>(holder, "GameTuneManager");
    Add<DifficultyManager>(holder, "DifficultyManager");
    Object::DontDestroyOnLoad(holder);
    return holder;
}
