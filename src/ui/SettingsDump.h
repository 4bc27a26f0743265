#pragma once

// The "settings" section of the state dump: the player's sound and vibration switches
// and whether the game has been rated.
namespace SettingsDump {

void Register();

}  // namespace SettingsDump
