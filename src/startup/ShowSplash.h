#pragma once
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"

class Image;
struct AsyncOperation;

// The splash: fills its progress bar over `waitingTime` while the preloading scene comes up
// beside it, then, once the level tables are ready too, replaces every scene with the match.
class ShowSplash : public MonoBehaviour {
  public:
    float waitingTime = 3;
    Weak<Image> imgProgress;

    void Start() override;
    void OnDestroy() override;
    // Where the splash is: "starting", "filling", "preloading", "level data", "done".
    const std::string& phase() const { return phase_; }

  private:
    Routine Run();
    std::shared_ptr<AsyncOperation> preload_;
    std::string phase_ = "starting";
    double startTime_ = 0;
    int dumpSection_ = 0;
};
