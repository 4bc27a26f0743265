/*
 * Brings up the social service on Awake, activating the app at once if it is already initialised
 * and otherwise from the completion callback.
 */
#include "services/FacebookManager.h"

#include "engine/core/Debug.h"
#include "platform/SocialService.h"

using namespace engine;

void FacebookManager::Awake() {
    SocialService* service = SocialServices::Current();
    if (!service) {
        Debug::LogWarning("FacebookManager: no social service in this run");
        return;
    }
    if (service->IsInitialized()) {
        service->ActivateApp();
        return;
    }
    // The callbacks capture nothing, so they do not depend on this component still existing when
    // they run.
    service->Init(
        [] {
            // Looked up again: the completion comes later, and the slot may have changed.
            SocialService* s = SocialServices::Current();
            if (s && s->IsInitialized())
                s->ActivateApp();
            else
                Debug::LogWarning("FacebookManager: the social SDK did not initialise");
        },
        [](bool) {});
}
