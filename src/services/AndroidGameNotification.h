/*
 * Adapts a PlatformNotification to the IGameNotification interface. Most accessors read and write
 * the wrapped struct directly, but the delivery time is kept beside it as an optional. ToPlatform
 * joins the two again when the notification is to be sent.
 */
#pragma once
#include "platform/NotificationService.h"
#include "services/IGameNotification.h"

// A notification for the phone's notification service; the group is its channel.
class AndroidGameNotification : public IGameNotification {
  public:
    AndroidGameNotification() = default;
    explicit AndroidGameNotification(PlatformNotification n) : n_(std::move(n)) {
        // A fire time of 0 counts as unset, so DeliveryTime() then returns nullopt rather than the
        // start of 1970.
        if (n_.fireTime != 0) deliveryTime_ = n_.fireTime;
    }

    std::optional<int> Id() const override { return n_.id; }
    void SetId(std::optional<int> id) override { n_.id = id; }
    const std::string& Title() const override { return n_.title; }
    void SetTitle(const std::string& title) override { n_.title = title; }
    const std::string& Body() const override { return n_.text; }
    void SetBody(const std::string& body) override { n_.text = body; }
    const std::string& Group() const override { return n_.channelId; }
    void SetGroup(const std::string& group) override { n_.channelId = group; }
    std::optional<int> BadgeNumber() const override { return n_.number; }
    void SetBadgeNumber(std::optional<int> number) override { n_.number = number; }
    std::optional<int64_t> DeliveryTime() const override { return deliveryTime_; }
    // This leaves n_.fireTime untouched; the two may differ until ToPlatform builds its copy.
    void SetDeliveryTime(std::optional<int64_t> t) override { deliveryTime_ = t; }
    const std::string& SmallIcon() const override { return n_.smallIcon; }
    void SetSmallIcon(const std::string& icon) override { n_.smallIcon = icon; }
    const std::string& LargeIcon() const override { return n_.largeIcon; }
    void SetLargeIcon(const std::string& icon) override { n_.largeIcon = icon; }

    // What the service is handed: the delivery time as its fire time.
    PlatformNotification ToPlatform(int64_t fireTimeWhenUnset) const {
        PlatformNotification n = n_;
        // With no delivery time the caller's fallback is used: unset with a fallback of 1000 gives
        // 1000, while a delivery time of 5000 gives 5000.
        n.fireTime = deliveryTime_.value_or(fireTimeWhenUnset);
        return n;
    }

  private:
    PlatformNotification n_;
    std::optional<int64_t> deliveryTime_;
};
