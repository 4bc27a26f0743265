#pragma once
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

// Chains and groups tweens and reports when the whole group has ended. Unlike the
// library's own sequences it works on tweens that run on their own: Join pauses a tween
// and starts it later (at Play, or when the tween appended last completes); each tween's
// delay then counts from the moment it is started. Built, played once, dropped.
class CustomTweenSequence {
  public:
    // Added tween; started at Play, or when the tween appended last completes.
    void Join(engine::Tween tween);
    // Joined, then the tween that later joins and appends wait for.
    void Append(engine::Tween tween);
    // Starts the first tweens; onComplete runs when the tween that ends last completes.
    void Play();

    std::vector<engine::Tween> firstPlayTween;
    std::vector<engine::Tween> tweens;
    engine::Tween lastAppendTween;
    std::function<void()> onComplete;
    engine::Tween longestTween;
    float longestTweenDuration = 0;
    float prevDuraion = 0;

  private:
    bool hasAppended_ = false;
};
