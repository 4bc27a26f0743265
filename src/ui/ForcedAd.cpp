/*
 * Hands the callback to the ad, or runs it at once.
 */
#include "ui/ForcedAd.h"

void ForcedAd::ShowIfDue(const std::string& reason, std::function<void()> callback) {
    if (isDue && show && isDue(false)) {
        show(reason, std::move(callback));
        return;
    }
    if (callback) callback();
}
