#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

// How values move between two keys of a clip.
enum class Interpolation {
    Linear,
    Smooth,  // a cubic through the keys that eases at the ends and never overshoots them
};

template <class V>
struct ClipKey {
    float time = 0;
    V value{};
};

class RectTransform;
class CanvasGroup;
class Graphic;

// A procedural clip: keys of scale, z rotation, anchored position and alpha over
// `length` seconds, once or looping. Tracks without keys leave their property alone.
// Alpha goes to the object's CanvasGroup when it has one, else to its Graphic.
class AnimationClip {
  public:
    std::string name;
    float length = 1;
    bool loop = false;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<ClipKey<Vector3>> scale;
    std::vector<ClipKey<float>> rotation;
    std::vector<ClipKey<Vector2>> position;
    std::vector<ClipKey<float>> alpha;

    // Applies the pose at time t (seconds into the clip, already wrapped or clamped).
    void Sample(float t, RectTransform* rt, CanvasGroup* group, Graphic* graphic) const;
    // Rebuilds the curves from the keys; Sample does it when the keys have changed.
    void Bake() const;

  private:
    struct Track {
        int dims = 0;
        AnimationCurve curves[3];
        size_t keyCount = 0;
    };
    mutable Track scale_, rotation_, position_, alpha_;
    mutable bool baked_ = false;
    mutable Interpolation bakedInterpolation_ = Interpolation::Linear;
};

}  // namespace engine
