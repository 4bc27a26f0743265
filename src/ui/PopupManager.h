#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "ui/PUConfigs.h"
#include "ui/PopupBase.h"

// Opens popups by kind, builds each kind once from its template, keeps the open ones
// ordered by their authored priority and closes the top one on the back key.
class PopupManager : public engine::MonoSingleton<PopupManager> {
  public:
    engine::RectTransform* parentContent = nullptr;
    PUConfigs puConfigs;
    std::map<PUType, PopupBase*> dicInitPUs;
    std::vector<PopupBase*> activePUs;  // bottom first, as drawn

    // Opens the popup of that kind and returns it (null when the table has no row for it).
    // An open popup is returned as it is; its onClose argument is dropped then.
    template <class T>
    T* ShowPopup(PUType type, std::function<void()> onClose = nullptr) {
        return dynamic_cast<T*>(ShowPopupBase(type, std::move(onClose)));
    }
    PopupBase* ShowPopupBase(PUType type, std::function<void()> onClose);

    void SortPU(PopupBase* curPU);
    bool CloseTopPU();
    // Only takes the popup off the open list; the popup's own close does the rest.
    void ClosePopup(PopupBase* popup);
    void ClosePopupByType(PUType type);

    // The open popup of that kind, or null.
    PopupBase* GetActive(PUType type) const;
    template <class T>
    T* GetActive(PUType type) const {
        return dynamic_cast<T*>(GetActive(type));
    }
    // A popup object that is being destroyed leaves both lists.
    void Forget(PopupBase* popup);

    void CreateInstance() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int dumpSection_ = -1;
};
