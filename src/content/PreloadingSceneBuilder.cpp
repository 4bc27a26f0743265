#include "content/PreloadingSceneBuilder.h"

#include "ads/AdManagers.h"
#include "content/StoreReviewDialog.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/GameObject.h"
#include "platform/LocalAnalyticsStack.h"
#include "platform/LocalNotificationService.h"
#include "platform/LocalStoreReview.h"
#include "progress/ProgressManagers.h"
#include "reminders/LocalNotificationManager.h"
#include "services/AdjustAnalytics.h"
#include "services/AdjustConfig.h"
#include "services/AnalyticManager.h"
#include "services/FacebookManager.h"
#include "startup/GraphicSetting.h"

using namespace engine;

namespace {
template <class T>
T* AddManager(GameObject* root, const char* name) {
    return GameObject::Create(name, root->transform())->AddComponent<T>();
}
}  // namespace

void BuildPreloadingScene(Scene&) {
    const std::string dataDir = Application::persistentDataPath();
    // The outside services first, so the managers find them when they come up.
    LocalAnalyticsStack::Install(dataDir);
    // Desktop pop-ups only for a player at a screen.
    LocalNotificationService::Install(dataDir, !CommandLine::Has("headless"));
    LocalStoreReview::Install(CommandLine::Value("store-review").value_or(""),
                              LocalAnalyticsStack::database());
    StoreReviewDialog::Install();

    // Every manager lives for the whole run under one root that survives scene switches.
    GameObject* managers = GameObject::Create("Managers");
    Object::DontDestroyOnLoad(managers);
    // Before the remote configuration, which readies analytics once its service answers.
    AddManager<AnalyticManager>(managers, "AnalyticManager");
    CreateProgressManagers(managers->transform());
    CreateAdManagers(managers->transform());  // the ad rules outlive the switch to the match
    AddManager<LocalNotificationManager>(managers, "LocalNotificationManager");

    GameObject* adjust = GameObject::Create("AdjustAnalytics", managers->transform());
    adjust->SetActive(false);  // the settings are read before the service starts
    adjust->AddComponent<AdjustConfig>()->LoadSettings(dataDir);
    adjust->AddComponent<AdjustAnalytics>();
    adjust->SetActive(true);

    AddManager<FacebookManager>(managers, "FacebookManager");
    AddManager<GraphicSetting>(managers, "GraphicSetting");
}
