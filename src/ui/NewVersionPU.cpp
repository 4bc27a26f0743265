/*
 * Fills the update popup in a forced or a gentle form and sends the player to the store. The
 * match-start check waits for the remote settings, tests this build against the version list and
 * opens the forced form when an update is required.
 */
#include "ui/NewVersionPU.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "ui/GameLinks.h"
#include "ui/PopupManager.h"

using namespace engine;

void NewVersionPU::ShowContentDownload(bool isNewVersion) {
    forced_ = isNewVersion;
    // The manager's back key handling passes over popups with isBackClose false, so the forced
    // form stays open.
    isBackClose = !isNewVersion;
    if (txtTitleNewVersion) txtTitleNewVersion->SetText(isNewVersion ? kTitle : kSoftTitle);
    if (txtContent) txtContent->SetText(isNewVersion ? kContent : kSoftContent);
    if (btnLater) btnLater->gameObject()->SetActive(!isNewVersion);
}

void NewVersionPU::NewVersion() {
    LinkGame();
}

void NewVersionPU::LinkGame() {
    if (!isNowActive) return;
    GameLinks::Open(linkGame.empty() ? GameLinks::Get().linkGame : linkGame, "the store listing");
}

void NewVersionPU::CheckAtMatchStart() {
    if (!RemoteConfigManager::IsAlive()) return;
    RemoteConfigManager::instance->OnRunWithRemoteConfig([] {
        // Checked again because the callback can run later, when either manager may be gone.
        if (!RemoteConfigManager::IsAlive() || !PopupManager::IsAlive()) return;
        const auto& list = RemoteConfigManager::instance->ListVersionRecord();
        if (!list.CheckForceUpdate(UserDataManager::APP_VERSION)) return;
        if (auto* pu = PopupManager::instance->ShowPopup<NewVersionPU>(PUType::NEW_VERSION))
            pu->ShowContentDownload(true);
    });
}
