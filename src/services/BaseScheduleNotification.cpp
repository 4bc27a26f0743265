/*
 * Builds a notification through the platform and fills in its fields, leaving scheduling to the
 * caller, who owns the result.
 */
#include "services/BaseScheduleNotification.h"

#include "services/GameNotificationChannel.h"

std::unique_ptr<IGameNotification> BaseScheduleNotification::CreateNotification(
    std::optional<int> id, int64_t deliveryTime, const std::string& body, const std::string& title,
    const std::string& /*group*/, const std::string& smallIcon, const std::string& largeIcon,
    const std::string& channelId, std::optional<int> badgeNumber) {
    if (!notificationPlatform) return nullptr;
    std::unique_ptr<IGameNotification> n = notificationPlatform->CreateNotification();
    if (!n) return nullptr;
    n->SetTitle(title);
    n->SetBody(body);
    n->SetGroup(channelId.empty() ? kReminderChannelId : channelId);
    n->SetDeliveryTime(deliveryTime);
    n->SetSmallIcon(smallIcon);
    n->SetLargeIcon(largeIcon);
    n->SetId(id);
    // Without a badge number the setter is skipped, so the notification keeps whatever value the
    // platform created it with.
    if (badgeNumber) n->SetBadgeNumber(badgeNumber);
    return n;
}
