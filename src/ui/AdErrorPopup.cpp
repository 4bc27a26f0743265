/*
 * Picks one of two icons and the matching text from the reachability read at each showing, so the
 * same popup can differ between showings.
 */
#include "ui/AdErrorPopup.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace engine;

void AdErrorPopup::ShowPopup() {
    AnimPopupBase::ShowPopup();
    bool online = Application::internetReachability() != NetworkReachability::NotReachable;
    if (objIconNoNetwork) objIconNoNetwork->SetActive(!online);
    if (objIconNoAd) objIconNoAd->SetActive(online);
    if (txtNoti) txtNoti->SetText(online ? kLoadingText : kNoNetworkText);
}
