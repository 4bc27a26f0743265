#include "services/AnalyticFacts.h"

#include "engine/core/Application.h"
#include "progress/UserDataManager.h"

AnalyticFacts AnalyticFacts::Read() {
    AnalyticFacts f;
    if (UserDataManager::IsAlive())
        if (const UserDataModel* profile = UserDataManager::instance->DataModel()) {
            f.level = profile->level;
            f.matchCount = profile->matchCount;
            f.playTimeThisMatch = profile->playTimeThisMatch;
        }
    f.online = Application::internetReachability() != NetworkReachability::NotReachable;
    return f;
}
