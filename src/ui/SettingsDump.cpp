/*
 * Adds the player's settings to the state dump through a callback that builds the JSON.
 */
#include "ui/SettingsDump.h"

#include <nlohmann/json.hpp>

#include "engine/io/StateDump.h"
#include "progress/UserDataManager.h"
#include "ui/PausePopup.h"

using namespace engine;

namespace SettingsDump {

void Register() {
    // Repeated calls add the section only once.
    static bool done = false;
    if (done) return;
    done = true;
    // The values are read when the callback runs, not at registration; without a profile "rated"
    // is false.
    StateDump::AddSection("settings", [] {
        const UserDataModel* p =
            UserDataManager::IsAlive() ? UserDataManager::instance->DataModel() : nullptr;
        return nlohmann::json{{"sound", PausePopup::IsSfxOn()},
                              {"vibration", PausePopup::IsVibrateOn()},
                              {"rated", p ? p->isRated : false}};
    });
}

}  // namespace SettingsDump
