/*
 * Connects the match's popup requests to the popups that answer them, so the match only calls
 * function slots. The manager is looked up when a request arrives, not at install time, so a
 * request made while no manager lives is dropped.
 */
#include "ui/MatchPopupRoutes.h"

#include "core/MatchPopups.h"
#include "ui/OutOfSpacePU.h"
#include "ui/PopupManager.h"

namespace {
void Open(PUType type) {
    if (PopupManager::IsAlive()) PopupManager::instance->ShowPopupBase(type, nullptr);
}
}  // namespace

void MatchPopupRoutes::Install() {
    MatchPopups::showEndBanner = [](MatchEnd end) { OutOfSpacePU::ShowForEndState(end); };
    // Hiding goes by kind, so a hide request with no cover on screen finds nothing and does
    // nothing.
    MatchPopups::showLoadingAdCover = [](bool show) {
        if (show)
            Open(PUType::LOADING_AD);
        else if (PopupManager::IsAlive())
            PopupManager::instance->ClosePopupByType(PUType::LOADING_AD);
    };
    MatchPopups::showTip = [] { Open(PUType::TIP); };
    MatchPopups::showOutOfRotate = [] { Open(PUType::OUT_OF_ROTATE); };
    MatchPopups::openShop = [] { Open(PUType::SHOP_MENU); };
}

void MatchPopupRoutes::Remove() {
    MatchPopups::Clear();
}
