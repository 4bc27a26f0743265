/*
 * Builds a holder object and gives each ad component a named child object of its own under it,
 * created in the order in which the components may need one another.
 */
#include "ads/AdManagers.h"

#include "ads/AdManager.h"
#include "ads/BannerAdManager.h"
#include "ads/InterstitialAdManager.h"
#include "ads/RewardedAdManager.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
template <class T>
void Add(GameObject* holder, const char* name) {
    GameObject::Create(name, holder->transform())->AddComponent<T>();
}
}  // namespace

GameObject* CreateAdManagers(RectTransform* parent) {
    GameObject* holder = GameObject::Create("AdManagers", parent);
    // The units first: the schedule asks them for ads from its first frame.
    Add<InterstitialAdManager>(holder, "InterstitialAdManager");
    Add<RewardedAdManager>(holder, "RewardedAdManager");
    Add<BannerAdManager>(holder, "BannerAdManager");
    Add<AdManager>(holder, "AdManager");
    // A parented holder is left to the lifetime of its parent, so the call that keeps it across
    // scenes is made for a root only.
    if (!parent) Object::DontDestroyOnLoad(holder);
    return holder;
}
