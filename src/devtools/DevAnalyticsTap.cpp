/*
 * Records each event in a bounded queue and then forwards it, while the other calls are forwarded
 * only. EnsureInstalled wraps whichever service is installed at that moment.
 */
#include "devtools/DevAnalyticsTap.h"

#include "engine/core/Time.h"

using namespace engine;

void DevAnalyticsTap::SetAnalyticsCollectionEnabled(bool enabled) {
    if (inner_) inner_->SetAnalyticsCollectionEnabled(enabled);
}

void DevAnalyticsTap::SetUserId(const std::string& userId) {
    if (inner_) inner_->SetUserId(userId);
}

void DevAnalyticsTap::LogEvent(const std::string& name,
                               const std::vector<AnalyticsParameter>& parameters) {
    // Kept before passing on: an event the service refuses (it may throw) was still sent.
    events_.push_back({Time::realtimeSinceStartup, name, parameters});
    // The 501st event pushes out the first, but seen_ goes on counting, so it can exceed the
    // queue's size.
    if (events_.size() > kCapacity) events_.pop_front();
    ++seen_;
    if (inner_) inner_->LogEvent(name, parameters);
}

DevAnalyticsTap* DevAnalyticsTap::EnsureInstalled() {
    std::shared_ptr<AnalyticsService> current = AnalyticsServices::Shared();
    if (!current) return nullptr;
    // Reusing a tap already in front keeps a second call from recording every event twice.
    if (auto* tap = dynamic_cast<DevAnalyticsTap*>(current.get())) return tap;
    auto tap = std::make_shared<DevAnalyticsTap>(current);
    AnalyticsServices::Install(tap);
    return tap.get();
}
