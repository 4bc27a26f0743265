/*
 * Turns the key lists of a clip into one curve per component and applies them to an object's
 * scale, rotation, position and alpha. Bake sorts the keys and computes tangents through Keys;
 * Sample bakes first when the cached curves are out of date, then evaluates each track and calls
 * the setters only for tracks that have keys. The baked tracks are mutable caches, which is how
 * the const Sample can refill them.
 */
#include "engine/fx/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/tween/TweenValue.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Slopes at the keys of one component. Linear: each segment's own slope on its sides.
// Smooth: flat at the ends and at turning points, elsewhere a weighted harmonic mean of
// the neighbouring slopes, which keeps every segment within its two keys.
std::vector<Keyframe> Keys(const std::vector<float>& t, const std::vector<float>& v,
                           Interpolation mode) {
    const size_t n = t.size();
    std::vector<Keyframe> keys(n);
    std::vector<float> slope(n > 1 ? n - 1 : 0);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float h = t[i + 1] - t[i];
        // Two keys at the same time make h zero; the slope is then 0 instead of a division by
        // zero.
        slope[i] = h > 0 ? (v[i + 1] - v[i]) / h : 0;
    }
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = keys[i];
        k.time = t[i];
        k.value = v[i];
        const float left = i > 0 ? slope[i - 1] : 0, right = i + 1 < n ? slope[i] : 0;
        if (mode == Interpolation::Linear) {
            k.inTangent = left;
            k.outTangent = right;
            continue;
        }
        float m = 0;
        // The product is positive only when both slopes are non-zero and share a sign, so the
        // divisions below cannot hit zero. Times 0, 1, 3 with values 0, 2, 4 have slopes 2 and 1
        // and give m = 9 / (5/2 + 4/1), about 1.38.
        if (i > 0 && i + 1 < n && left * right > 0) {
            const float h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
            m = 3 * (h0 + h1) / ((2 * h1 + h0) / left + (h1 + 2 * h0) / right);
        }
        k.inTangent = k.outTangent = m;
    }
    return keys;
}

template <class V, class TrackT>
void BakeTrack(const std::vector<ClipKey<V>>& src, TrackT& track, Interpolation mode) {
    using P = TweenValue<V>;
    track.dims = P::dims;
    track.keyCount = src.size();
    // The sort works on a copy, so the authored list keeps its order. It is stable: keys with
    // equal times stay in the order they were added.
    std::vector<ClipKey<V>> keys = src;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::vector<float> times, values;
    for (int d = 0; d < P::dims; ++d) {
        times.clear();
        values.clear();
        for (const auto& k : keys) {
            float packed[4];
            P::Pack(k.value, packed);
            times.push_back(k.time);
            values.push_back(packed[d]);
        }
        track.curves[d] = AnimationCurve(Keys(times, values, mode));
    }
}

template <class V, class TrackT>
bool SampleTrack(const TrackT& track, float t, V& out) {
    // On false `out` is left unset, so the caller must not use it.
    if (track.keyCount == 0) return false;
    float packed[4] = {};
    for (int d = 0; d < track.dims; ++d) packed[d] = track.curves[d].Evaluate(t);
    out = TweenValue<V>::Unpack(packed);
    return true;
}

}  // namespace

void AnimationClip::Bake() const {
    BakeTrack(scale, scale_, interpolation);
    BakeTrack(rotation, rotation_, interpolation);
    BakeTrack(position, position_, interpolation);
    BakeTrack(alpha, alpha_, interpolation);
    baked_ = true;
    bakedInterpolation_ = interpolation;
}

void AnimationClip::Sample(float t, RectTransform* rt, CanvasGroup* group, Graphic* graphic) const {
    // Compares key counts and the mode, not the keys' contents: after editing a key in place, call
    // Bake().
    if (!baked_ || bakedInterpolation_ != interpolation || scale_.keyCount != scale.size() ||
        rotation_.keyCount != rotation.size() || position_.keyCount != position.size() ||
        alpha_.keyCount != alpha.size())
        Bake();
    if (rt) {
        Vector3 s;
        if (SampleTrack(scale_, t, s)) rt->SetLocalScale(s);
        float z;
        if (SampleTrack(rotation_, t, z)) rt->SetLocalRotationZ(z);
        Vector2 p;
        if (SampleTrack(position_, t, p)) rt->SetAnchoredPosition(p);
    }
    float a;
    if (SampleTrack(alpha_, t, a)) {
        if (group) {
            group->SetAlpha(a);
        } else if (graphic) {
            // Only alpha is animated, so the current colour is read back to keep its other
            // channels.
            Color c = graphic->color();
            c.a = a;
            graphic->SetColor(c);
        }
    }
}

}  // namespace engine
