/*
 * Gathers the attributes for the player-modelling service, joining this profile's averages with
 * current values from the player's own profile.
 */
#include "progress/GameTuneModel.h"

#include "progress/UserDataManager.h"

using namespace engine;

UserAttributes GameTuneModel::GetUserAttributes() const {
    // Supplies default values while the player's profile is unavailable; declared at this level so
    // the pointer stays valid through the return.
    UserDataModel none;
    const UserDataModel* user = UserDataManager::IsAlive() && UserDataManager::instance->DataModel()
                                    ? UserDataManager::instance->DataModel()
                                    : &none;
    return {
        {"matchCount", matchCount},
        {"moveNumberAvg", moveNumberAvg},
        {"matchesAvg", matchesAvg},
        {"timePassAvg", timePassAvg},
        {"level", user->level},
        {"rotateItem", user->rotateItem},
        {"gameoverCount", user->gameoverCount},
    };
}
