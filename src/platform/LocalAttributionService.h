#pragma once
#include <memory>
#include <optional>

#include "platform/AnalyticsDatabase.h"
#include "platform/AttributionService.h"

// Our attribution stand-in: nothing leaves the device; the start and its settings are noted
// in the analytics database so a report shows the service came up.
class LocalAttributionService : public AttributionService {
  public:
    explicit LocalAttributionService(std::shared_ptr<AnalyticsDatabase> db);
    void Start(const AttributionConfig& config) override;

    int startCount() const { return startCount_; }
    const std::optional<AttributionConfig>& lastConfig() const { return last_; }

  private:
    std::shared_ptr<AnalyticsDatabase> db_;
    int startCount_ = 0;
    std::optional<AttributionConfig> last_;
};
