#pragma once
#include <functional>

#include "core/ButtonRotateAnimConfig.h"
#include "engine/tween/Tween.h"

class Object;
class RectTransform;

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
    void Play(Object* owner, RectTransform* animated, const ButtonRotateAnimConfig& c, int start,
              int claimed, Steps steps);
    bool IsPlaying() const { return grow_.IsActive() || count_.IsActive() || shrink_.IsActive(); }

    // The number a display shows, read back from its text; 0 when it is not a number.
    static int ParseShown(const std::string& text);

  private:
    Tween grow_, count_, shrink_;
};
