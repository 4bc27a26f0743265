#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
struct AsyncOperation;
}  // namespace engine

// The splash: fills its progress bar over `waitingTime` while the preloading scene comes up
// beside it, then, once the level tables are ready too, replaces every scene with the match.
//
// Its frames also get the match ready: what the match and its popups will draw is queued
// for preparation once the first frame is up (`queuePreparation`, named by the scene
// builder; the sprite cache does the work a little each frame), and the sounds are
// synthesised, a clip a frame, when they can be heard.
class ShowSplash : public engine::Behaviour {
  public:
    float waitingTime = 3;
    engine::Weak<engine::Image> imgProgress;
    std::function<void()> queuePreparation;

    void Start() override;
    void Update() override;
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
