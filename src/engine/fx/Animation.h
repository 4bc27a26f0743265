#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

class CanvasGroup;
class Graphic;

// Plays named procedural clips on its object. Playing animations are sampled once a frame
// in the engine's tween phase (after the updates and routines, before the late updates),
// on game time or, with unscaledTime, on real time. A clip that does not loop holds its
// last pose and stops; a looping one wraps. Play samples the first pose at once.
class Animation : public Behaviour {
  public:
    // The clip Play() and playAutomatically use.
    std::string clip;
    bool playAutomatically = false;
    bool unscaledTime = false;

    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip c);
    const AnimationClip* GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // From the start; false (and nothing plays) for an unknown clip or an inactive object.
    bool Play();
    bool Play(const std::string& name);
    // Stops where it is; the pose stays.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const;
    // Seconds into the current clip.
    float time() const { return time_; }

    // Engine internals: advances and samples one frame.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    void SampleNow();
    std::vector<AnimationClip> clips_;
    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
    bool registered_ = false;
    Weak<CanvasGroup> group_;
    Weak<Graphic> graphic_;
};

}  // namespace engine
