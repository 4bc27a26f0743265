/*
 * Gives every popup its basic show and close, its close callbacks and its ties to the manager.
 * Showing only sets the fader and isNowActive; placing the popup on the active list is the
 * manager's part, done before ShowPopup. Closing takes it off that list, runs the callbacks and
 * then hides it.
 */
#include "ui/PopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/TextShadow.h"

using namespace engine;

void PopupBase::Awake() {
    if (btnCloseBG) btnCloseBG->onClick.AddListener([this] { ClosePopup(); });
    SetFader(0, false, false);
}

void PopupBase::ShowPopup() {
    SetFader(1, true, true);
    isNowActive = true;
}

void PopupBase::ClosePopup() {
    // Leaves the list before the callbacks run, so a callback that looks at the active popups no
    // longer finds this one.
    LeaveActiveList();
    RunCloseEvent();
    SetFader(0, false, false);
    isNowActive = false;
}

void PopupBase::RunCloseEvent() {
    // Moved out first, so a callback that adds another does not change the vector being walked.
    auto callbacks = std::move(onCloseEvent);
    onCloseEvent.clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}

void PopupBase::SetFader(float alpha, bool blocks, bool interactable) {
    if (!parentCanvasGroup) return;
    parentCanvasGroup->SetAlpha(alpha);
    parentCanvasGroup->SetBlocksRaycasts(blocks);
    parentCanvasGroup->SetInteractable(interactable);
}

void PopupBase::LeaveActiveList() {
    if (PopupManager::IsAlive()) PopupManager::instance->ClosePopup(this);
}

void PopupBase::OnDestroy() {
    // More than leaving the list: the manager also drops its stored pointer, and the next request
    // builds a new popup.
    if (PopupManager::IsAlive()) PopupManager::instance->Forget(this);
}

std::vector<std::string> PopupBase::VisibleTexts() const {
    std::vector<Text*> texts;
    gameObject()->GetComponentsInChildren<Text>(texts);
    std::vector<std::string> out;
    for (Text* t : texts) {
        if (!t->isActiveAndEnabled() || t->text().empty()) continue;
        if (t->GetComponent<TextShadow>()) continue;
        // The groups' alpha times the text's own: 0.5 * 0.01 = 0.005 counts as unreadable.
        float alpha = CanvasGroup::GetEffectiveAlpha(t->gameObject()) * t->color().a;
        if (alpha > 0.01f) out.push_back(t->text());
    }
    return out;
}
