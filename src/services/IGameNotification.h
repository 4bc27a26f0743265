#pragma once
#include <cstdint>
#include <optional>
#include <string>

// One notification as the game fills it in, whatever the system underneath.
class IGameNotification {
  public:
    virtual ~IGameNotification() = default;
    virtual std::optional<int> Id() const = 0;
    virtual void SetId(std::optional<int> id) = 0;
    virtual const std::string& Title() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual const std::string& Body() const = 0;
    virtual void SetBody(const std::string& body) = 0;
    // On the phone: the channel the notification is delivered on.
    virtual const std::string& Group() const = 0;
    virtual void SetGroup(const std::string& group) = 0;
    virtual std::optional<int> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int> number) = 0;
    // UTC seconds since 1970-01-01.
    virtual std::optional<int64_t> DeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<int64_t> utcSeconds) = 0;
    // Names of the app's icon resources; an empty small icon is the app's default.
    virtual const std::string& SmallIcon() const = 0;
    virtual void SetSmallIcon(const std::string& icon) = 0;
    virtual const std::string& LargeIcon() const = 0;
    virtual void SetLargeIcon(const std::string& icon) = 0;
};
