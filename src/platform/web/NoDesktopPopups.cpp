// A browser has no desktop notification daemon to reach: the reminders keep their
// in-game side and show no pop-ups.
#include "platform/LibnotifyPresenter.h"

std::unique_ptr<LibnotifyPresenter> LibnotifyPresenter::CreateIfSessionBus() {
    return nullptr;
}
LibnotifyPresenter::~LibnotifyPresenter() = default;
void LibnotifyPresenter::Show(const PlatformNotification&) {}
void LibnotifyPresenter::CloseAll() {}
