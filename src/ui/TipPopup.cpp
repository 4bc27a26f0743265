/*
 * Opens the tip with the panel for the current level and holds back its OK button. Two fixed level
 * lists decide both whether a level has a tip and which panel it shows, so a new tip level has to
 * be added to one of them.
 */
#include "ui/TipPopup.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/DifficultyManager.h"

using namespace engine;

namespace {
constexpr std::array<int, 4> kFirst = {1, 5, 7, 19};
constexpr std::array<int, 4> kSecond = {6, 8, 14, 24};
bool In(const std::array<int, 4>& a, int v) {
    return std::find(a.begin(), a.end(), v) != a.end();
}
}  // namespace

bool TipPopup::IsTipLevel(int levelIndex) {
    return In(kFirst, levelIndex) || In(kSecond, levelIndex);
}

// A level in neither list gets the first panel.
bool TipPopup::ShowsFirstContent(int levelIndex) {
    return !In(kSecond, levelIndex);
}

void TipPopup::ShowPopup() {
    AnimPopupBase::ShowPopup();
    if (btnOK) {
        Button* ok = btnOK;
        // Taps stay off until the scale tween completes, which is btnDelay, 2 s by default, plus
        // durationAnim after opening.
        ok->SetInteractable(false);
        // A tween left from an earlier opening could otherwise enable the button too soon.
        okTween_.Kill();
        ok->transform()->SetLocalScale(Vector3::zero());
        okTween_ = TweenScale(ok->transform(), 1.f, durationAnim)
                       .SetDelay(btnDelay)
                       .SetEase(Ease::OutBack)
                       .SetLink(ok)
                       .OnComplete([ok] { ok->SetInteractable(true); });
    }
    if (txtTitle) txtTitle->SetText(kTitleText);
    // Without the manager, index 1 selects the first panel.
    int index = DifficultyManager::IsAlive() ? DifficultyManager::instance->CurIndexLevel() : 1;
    bool first = ShowsFirstContent(index);
    if (firstContent) firstContent->SetActive(first);
    if (secondContent) secondContent->SetActive(!first);
}
