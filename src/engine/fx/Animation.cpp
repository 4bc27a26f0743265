/*
 * Plays named clips on an object by advancing a time and sampling the clip into its transform,
 * canvas group and graphic. Play enters the animation in a shared list, which one engine hook
 * walks in the tween phase. Stopping only clears a flag; the entry goes at the end of the next
 * walk.
 */
#include "engine/fx/Animation.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Playing animations, sampled in the tween phase. Entries leave when they stop.
struct Players {
    std::vector<Weak<Animation>> list;
    bool hooked = false;
};

Players& P() {
    static Players p;
    return p;
}

void SampleAll() {
    auto& list = P().list;
    // Animations started by a clip's side effects wait for the next frame.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Animation* a = list[i].get();
        if (a && a->isPlaying())
            a->Advance(a->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    std::erase_if(list, [](const Weak<Animation>& w) { return !w || !w->isPlaying(); });
}

}  // namespace

void Animation::AddClip(AnimationClip c) {
    for (auto& existing : clips_)
        if (existing.name == c.name) {
            // Replacing in place keeps the clip's index, so an animation playing it carries on
            // with the new data.
            existing = std::move(c);
            existing.Bake();
            return;
        }
    clips_.push_back(std::move(c));
    clips_.back().Bake();
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() {
    return Play(clip);
}

// Playing the current clip again restarts it from 0. A missing name or an inactive component
// returns false and leaves any running clip alone.
bool Animation::Play(const std::string& name) {
    int found = -1;
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) found = static_cast<int>(i);
    if (found < 0) {
        Debug::LogWarning("Animation: no clip named \"" + name + "\" on " + gameObject()->name);
        return false;
    }
    if (!isActiveAndEnabled()) return false;
    current_ = found;
    time_ = 0;
    playing_ = true;
    group_ = GetComponent<CanvasGroup>();
    graphic_ = GetComponent<Graphic>();
    auto& p = P();
    if (!p.hooked) {
        p.hooked = true;
        Engine::AddHook(Engine::Phase::Tweens, SampleAll);
        Engine::AddHook(Engine::Phase::Shutdown, [] { P().list.clear(); });
    }
    // A stop and replay between two walks finds the old entry still listed; a second one would
    // advance the clip twice per frame.
    bool listed = false;
    for (auto& w : p.list) listed = listed || w == this;
    if (!listed) p.list.emplace_back(this);
    // Applies the first pose at once instead of waiting for the tween phase.
    SampleNow();
    return true;
}

void Animation::Stop() {
    playing_ = false;
}

bool Animation::IsPlaying(const std::string& name) const {
    return playing_ && current_ >= 0 && clips_[current_].name == name;
}

// With length 2, a step of 0.5 from 1.75 reaches 2.25: a looping clip wraps to 0.25, another stops
// at exactly 2 and still shows its last pose. Clips without length stay at 0, which also keeps
// fmod from dividing by zero.
void Animation::Advance(float dt) {
    if (!playing_ || current_ < 0) return;
    const AnimationClip& c = clips_[current_];
    time_ += dt;
    if (c.length <= 0) {
        time_ = 0;
        if (!c.loop) playing_ = false;
    } else if (time_ >= c.length) {
        if (c.loop) {
            time_ = std::fmod(time_, c.length);
        } else {
            time_ = c.length;
            playing_ = false;
        }
    }
    SampleNow();
}

void Animation::SampleNow() {
    if (current_ < 0) return;
    clips_[current_].Sample(time_, transform(), group_.get(), graphic_.get());
}

void Animation::OnEnable() {
    // Disabling ends playback, so enabling again starts the clip from the beginning.
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    playing_ = false;
}

}  // namespace engine
