#pragma once
#include <functional>

#include "core/ButtonRotateAnimConfig.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

// The count-up both rotate displays play when rotates are received: grow the animated
// object, count the number from what is shown to what is owed, then shrink back.
class RotateCountUp {
  public:
    struct Steps {
        std::function<void(int)> show;      // puts a number on screen
        std::function<void()> countEnded;   // the number has reached its end
        std::function<void()> shrinkEnded;  // the object is back at scale 1
    };

    // owner: the display holding this count-up; the steps end silently once it is gone.
    void Play(engine::Object* owner, engine::RectTransform* animated,
              const ButtonRotateAnimConfig& c, int start, int claimed, Steps steps);
    bool IsPlaying() const { return grow_.IsActive() || count_.IsActive() || shrink_.IsActive(); }

    // The number a display shows, read back from its text; 0 when it is not a number.
    static int ParseShown(const std::string& text);

  private:
    engine::Tween grow_, count_, shrink_;
};
