#include "reminders/MissedRemindersToast.h"

#include "ui/NotiToast.h"
#include "ui/PopupManager.h"

using namespace engine;

void MissedRemindersToast::Update() {
    if (texts.empty()) {
        SetEnabled(false);
        return;
    }
    if (!PopupManager::IsAlive()) return;
    auto* toast = PopupManager::instance->ShowPopup<NotiToast>(PUType::NOTI_TOAST);
    if (!toast) return;  // this scene's popups have no toast: wait for one that does
    for (const std::string& text : texts) toast->SetText(kPrefix + text);
    texts.clear();
    SetEnabled(false);
}
