#pragma once

class AdManager;

// Where the game's lower layers ask for ads: the doors of the popups, the match
// controller's return ad and its pause settings. The ad manager links itself when it
// comes up and unlinks when it goes.
namespace AdGameLinks {
void Link(AdManager& ads);
// The match's copies of the pause-ad settings, after the ad manager's have changed.
void SyncPauseSettings(const AdManager& ads);
void Unlink();
}  // namespace AdGameLinks
