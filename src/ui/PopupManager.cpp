/*
 * Builds popups on first request, keeps them for reuse and holds the open ones in drawing order.
 * dicInitPUs remembers each built popup by kind, while activePUs lists the open ones, lowest
 * first, so its last entry is the top. ShowPopupBase places a popup in that list and then shows
 * it; the popup's own close calls back into ClosePopup to leave it. The back key and the state
 * dump both work from the same list.
 */
#include "ui/PopupManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Helper.h"
#include "engine/io/StateDump.h"
#include "engine/ui/Input.h"
#include "services/SoundManager.h"

using namespace engine;

PopupBase* PopupManager::ShowPopupBase(PUType type, std::function<void()> onClose) {
    if (auto it = dicInitPUs.find(type); it != dicInitPUs.end()) {
        PopupBase* pu = it->second;
        pu->FinishClosing();  // its callbacks may open it again
        // An open popup is returned as it is: it is neither sorted nor shown again, and onClose is
        // not added.
        if (pu->isNowActive) {
            CommonLog::Log("Already active " + PUTypeName(type));
            return pu;
        }
        SortPU(pu);
        if (onClose) pu->onCloseEvent.push_back(std::move(onClose));
        pu->ShowPopup();
        return pu;
    }
    const PUConfig* config = puConfigs.Find(type);
    if (!config) {
        CommonLog::Log("Popup " + PUTypeName(type) + " don't have in config");
        return nullptr;
    }
    PopupBase* pu = Instantiate(config->prefab, parentContent);
    if (!pu) {
        Debug::LogError("Popup template for " + PUTypeName(type) + " built nothing");
        return nullptr;
    }
    // A mismatch is only logged. The popup is stored under the requested kind, while GetActive and
    // ClosePopupByType go by its own id.
    if (pu->id != type)
        Debug::LogError("Popup template listed as " + PUTypeName(type) + " has the kind " +
                        PUTypeName(pu->id));
    pu->order = config->order;
    SortPU(pu);
    // Stored before ShowPopup, so a request for the same kind made during the show finds this
    // popup and does not build a second.
    dicInitPUs[type] = pu;
    if (onClose) pu->onCloseEvent.push_back(std::move(onClose));
    pu->ShowPopup();
    return pu;
}

// Expects a popup that is not yet in activePUs, since it inserts without looking for it.
void PopupManager::SortPU(PopupBase* curPU) {
    if (activePUs.empty()) {
        activePUs.push_back(curPU);
        return;
    }
    int index = 0;
    // Finds the place above the last popup of equal or lower order. With orders 10, 20, 40, a new
    // 20 goes to index 2, over the older 20 and under the 40; a new 5 matches none and stays at
    // index 0.
    for (int i = static_cast<int>(activePUs.size()) - 1; i >= 0; --i)
        if (activePUs[i]->order <= curPU->order) {
            index = i + 1;
            break;
        }
    RectTransform* t = curPU->transform();
    if (index == static_cast<int>(activePUs.size())) {
        activePUs.push_back(curPU);
        t->SetAsLastSibling();
        return;
    }
    int target = activePUs[index]->transform()->GetSiblingIndex();
    int cur = t->GetSiblingIndex();
    // Taking the popup out of its old place moves later siblings down by one. With the popup at 2
    // and its upper neighbour at 5, the neighbour drops to 4, so 4 is the place directly beneath
    // it.
    if (cur < target) --target;
    if (target != cur) t->SetSiblingIndex(target);
    activePUs.insert(activePUs.begin() + index, curPU);
}

bool PopupManager::CloseTopPU() {
    for (int i = static_cast<int>(activePUs.size()) - 1; i >= 0; --i) {
        PopupBase* pu = activePUs[i];
        // A popup that refuses the back key is passed over, and the next one below it may close
        // instead.
        if (!pu->isBackClose) continue;
        // Removed here before the popup's own close; when that asks to leave the list too,
        // ClosePopup finds nothing and does no harm.
        activePUs.erase(activePUs.begin() + i);
        pu->ClosePopup();
        return true;
    }
    return false;
}

// Only edits the list; it does not hide the popup or run its callbacks, which is why the popup's
// own close can call it.
void PopupManager::ClosePopup(PopupBase* popup) {
    auto it = std::find(activePUs.begin(), activePUs.end(), popup);
    if (it != activePUs.end()) activePUs.erase(it);
}

void PopupManager::ClosePopupByType(PUType type) {
    for (PopupBase* pu : activePUs)
        if (pu->id == type) {
            pu->ClosePopup();
            // Must return at once: the close can erase from activePUs, and the loop's iterators
            // would no longer be valid.
            return;
        }
}

PopupBase* PopupManager::GetActive(PUType type) const {
    for (PopupBase* pu : activePUs)
        if (pu->id == type) return pu;
    return nullptr;
}

// Clears both the list and the map, so no pointer to a destroyed popup is left in either.
void PopupManager::Forget(PopupBase* popup) {
    ClosePopup(popup);
    std::erase_if(dicInitPUs, [popup](const auto& kv) { return kv.second == popup; });
}

void PopupManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // The sound answers the key itself, even when no popup is open or none may close.
    if (SoundManager::IsAlive())
        SoundManager::instance->PlaySoundByTypeName(SoundInfoType::BACK_SFX);
    if (!activePUs.empty()) CloseTopPU();
}

void PopupManager::CreateInstance() {
    MonoSingleton::CreateInstance();
    // The section captures this, so OnDestroy has to remove it before the manager is gone.
    dumpSection_ = StateDump::AddSection("popups", [this] {
        auto list = nlohmann::json::array();
        for (PopupBase* pu : activePUs)
            list.push_back({{"type", PUTypeName(pu->id)}, {"texts", pu->VisibleTexts()}});
        return list;
    });
}

void PopupManager::OnDestroy() {
    if (instance == this && dumpSection_ >= 0) StateDump::RemoveSection(dumpSection_);
    MonoSingleton::OnDestroy();
}
