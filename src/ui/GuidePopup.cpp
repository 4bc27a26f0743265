/*
 * Steps through the pages by switching the current one on and the others off. ShowPage sets
 * curPage and then brings the dots, the back button and the next caption in line with it.
 */
#include "ui/GuidePopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void GuidePopup::Awake() {
    PopupBase::Awake();
    if (btnClose) btnClose->onClick.AddListener([this] { ClosePopup(); });
}

void GuidePopup::ShowPopup() {
    AnimPopupBase::ShowPopup();
    ShowPage(0);
}

void GuidePopup::ShowPage(int index) {
    if (pages.empty()) return;
    // A step off either end stays in range: on page 0, PrevPage asks for -1 and gets 0.
    curPage = std::clamp(index, 0, PageCount() - 1);
    for (int i = 0; i < PageCount(); ++i)
        if (pages[i]) pages[i]->SetActive(i == curPage);
    for (int i = 0; i < static_cast<int>(dots.size()); ++i)
        if (dots[i]) dots[i]->SetColor(i == curPage ? dotOn : dotOff);
    const bool last = curPage == PageCount() - 1;
    if (btnPrev) btnPrev->gameObject()->SetActive(curPage > 0);
    if (txtNext) txtNext->SetText(last ? kDoneText : kNextText);
}

void GuidePopup::NextPage() {
    if (!isNowActive) return;
    // With no pages this compares 0 with -1, so the next button closes the popup.
    if (curPage >= PageCount() - 1) {
        ClosePopup();
        return;
    }
    ShowPage(curPage + 1);
}

void GuidePopup::PrevPage() {
    if (!isNowActive) return;
    ShowPage(curPage - 1);
}
