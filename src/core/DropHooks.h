#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.h"

// Where the systems above the match (ads, tutorial) join the road of one drop. Each hook
// is empty until its system registers it, and an empty hook is skipped; they are static
// so that a system living across scenes can register before the match exists.
struct DropHooks {
    // An accepted drop, before its tiles land: the ads' move counter.
    static inline std::function<void()> countMove;
    // A drop that scored, after the goal and the grass: the ads decide on a forced ad.
    static inline std::function<void()> askForcedAd;
    // True while a scripted tutorial match runs: its drops are not saved.
    static inline std::function<bool()> isScriptedMatch;
    // An accepted drop, after the save: the tutorial hears of it.
    static inline std::function<void()> tellTutorial;
    // In a scripted match, the one anchor a drop is accepted at; none accepts any anchor.
    static inline std::function<std::optional<engine::Vector2Int>()> scriptedAnchor;

    static void Clear() {
        countMove = nullptr;
        askForcedAd = nullptr;
        isScriptedMatch = nullptr;
        tellTutorial = nullptr;
        scriptedAnchor = nullptr;
    }
};
