#pragma once
#include <vector>

#include "ui/AnimPopupBase.h"

class PackView;

// The shop: rotate packs for coins or for a rewarded video, and the policy and terms
// links. Rotates bought while it is open count up on the rotate displays when it closes.
class ShopManager : public AnimPopupBase {
  public:
    engine::RectTransform* rect = nullptr;  // the packs' column
    std::vector<PackView*> allPackView;
    float packSpacing = 24;

    void ShowPopup() override;
    void ClosePopup() override;
    void Policy();
    void TermofUse();
    // Stacks the shown packs from the top of `rect`, each below the last.
    void RebuildLayout();
};
