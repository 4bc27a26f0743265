/*
 * Carries notifications between the game's interface and the NotificationService. Outgoing ones
 * are converted to PlatformNotification and sent; incoming ones are wrapped in
 * AndroidGameNotification and passed to the NotificationReceived handlers or returned as a list.
 * The service's receive callback is tied to this object's lifetime: the constructor installs it
 * and the destructor removes it.
 */
#include "services/AndroidNotificationsPlatform.h"

#include "engine/core/Time.h"
#include "services/AndroidGameNotification.h"

using namespace engine;

std::unique_ptr<AndroidNotificationsPlatform> AndroidNotificationsPlatform::Create(
    std::shared_ptr<NotificationService> service) {
    // The constructor uses the service at once, so a null one has to be turned away here.
    if (!service) return nullptr;
    return std::make_unique<AndroidNotificationsPlatform>(std::move(service));
}

AndroidNotificationsPlatform::AndroidNotificationsPlatform(
    std::shared_ptr<NotificationService> service)
    : service_(std::move(service)) {
    // The callback holds a bare this pointer, so it must not outlive the object.
    service_->onNotificationReceived = [this](const PlatformNotification& n) {
        // The wrapper lives on the stack for this call only; a handler that needs the notification
        // later must copy what it wants.
        AndroidGameNotification received(n);
        for (auto& handler : NotificationReceived)
            if (handler) handler(received);
    };
}

AndroidNotificationsPlatform::~AndroidNotificationsPlatform() {
    // The service is shared and may live on after this object, so the callback has to be cleared.
    service_->onNotificationReceived = nullptr;
}

NotificationChannelSettings AndroidNotificationsPlatform::SettingsFor(
    const GameNotificationChannel& c) {
    NotificationChannelSettings s;
    s.id = c.Id;
    s.name = c.Name;
    s.description = c.Description;
    // The enum's numeric values are passed straight through, so renumbering NotificationStyle
    // would change what the service receives.
    s.importance = static_cast<int>(c.Style);
    s.canBypassDnd = c.HighPriority;
    s.canShowBadge = c.ShowsBadge;
    s.enableLights = c.ShowLights;
    s.enableVibration = c.Vibrates;
    s.lockScreenVisibility = static_cast<int>(c.Privacy);
    if (c.VibrationPattern)
        s.vibrationPattern.assign(c.VibrationPattern->begin(), c.VibrationPattern->end());
    else
        s.vibrationPattern.assign(std::begin(kDefaultVibration), std::end(kDefaultVibration));
    return s;
}

void AndroidNotificationsPlatform::RegisterChannel(const GameNotificationChannel& channel) {
    service_->RegisterNotificationChannel(SettingsFor(channel));
}

std::unique_ptr<IGameNotification> AndroidNotificationsPlatform::CreateNotification() {
    return std::make_unique<AndroidGameNotification>();
}

void AndroidNotificationsPlatform::ScheduleNotification(IGameNotification& notification) {
    auto* n = dynamic_cast<AndroidGameNotification*>(&notification);
    if (!n) return;  // made by another platform
    // A notification without a delivery time gets the current time as its fire time.
    PlatformNotification p = n->ToPlatform(WallClock::NowSeconds());
    // The fallback channel goes into the copy only; the caller's notification keeps its empty
    // group.
    if (p.channelId.empty()) p.channelId = DefaultChannelId;
    // The id returned by the service is written back, so the caller can read it from the
    // notification afterwards.
    n->SetId(service_->SendNotification(p));
}

void AndroidNotificationsPlatform::CancelAllScheduledNotifications() {
    service_->CancelAllScheduledNotifications();
}

void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() {
    service_->CancelAllDisplayedNotifications();
}

std::vector<std::unique_ptr<IGameNotification>>
AndroidNotificationsPlatform::TakeDeliveredWhileClosed() {
    std::vector<std::unique_ptr<IGameNotification>> out;
    for (PlatformNotification& n : service_->TakeDeliveredWhileClosed())
        out.push_back(std::make_unique<AndroidGameNotification>(std::move(n)));
    return out;
}
