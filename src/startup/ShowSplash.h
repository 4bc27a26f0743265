#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
struct AsyncOperation;
}  // namespace engine

// The splash: fills its progress bar over `waitingTime` while the preloading scene comes up
// beside it, then, once the level tables are ready too, replaces every scene with the match.
class ShowSplash : public engine::Behaviour {
  public:
    float waitingTime = 3;
    engine::Weak<engine::Image> imgProgress;

    void Start() override;
    void OnDestroy() override;
    // Where the splash is: "starting", "filling", "preloading", "level data", "done".
    const std::string& phase() const { return phase_; }

  private:
    engine::Routine Run();
    std::shared_ptr<engine::AsyncOperation> preload_;
    std::string phase_ = "starting";
    double startTime_ = 0;
    int dumpSection_ = 0;
};
