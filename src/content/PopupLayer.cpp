/*
 * Puts the popup manager on the layer's own object, fills its table from JSON through a
 * name-to-template resolver, then adds the hooks that open popups.
 */
#include "content/PopupLayer.h"

#include <nlohmann/json.hpp>

#include "content/MenuHooks.h"
#include "content/PopupTemplates.h"
#include "content/PreparedSprites.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/JsonUtility.h"
#include "ui/MatchPopupHooks.h"
#include "ui/PopupAutoPlayer.h"
#include "ui/PopupManager.h"
#include "ui/SettingsDump.h"

using namespace engine;

namespace PopupLayer {

namespace {
// A template as the table names it; building it first readies what usually follows it.
PrefabOf<PopupBase> Resolve(const std::string& name) {
    PrefabOf<PopupBase> make = PopupTemplates::Find(name);
    // An unknown name must stay null here, because the wrapper below would be non-null even around
    // an empty maker.
    if (!make) return nullptr;
    // Both captures are copies, so the maker stays usable after the caller's string is gone.
    return [name, make](RectTransform* parent) {
        PreparedSprites::Reached(name);
        return make(parent);
    };
}
}  // namespace

PopupManager* Build(RectTransform* layer) {
    GameObject* go = layer->gameObject();
    auto* mgr = go->AddComponent<PopupManager>();
    mgr->parentContent = layer;
    std::string err;
    auto table = JsonUtility::ReadAsset(kTableAsset, &err);
    // The table is dereferenced only if reading succeeded; either failure is logged and the build
    // carries on, still returning a manager.
    if (!table || !PUConfigs::FromJson(*table, Resolve, mgr->puConfigs, &err))
        Debug::LogError(std::string("The popup table is unreadable, no popup can open: ") + err);
    go->AddComponent<MatchPopupHooks>();
    SettingsDump::Register();
    MenuHooks::Link();
    if (CommandLine::Has("autoplay")) go->AddComponent<PopupAutoPlayer>();
    return mgr;
}

}  // namespace PopupLayer
