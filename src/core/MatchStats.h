#pragma once

// Counters since the program started, for the state dump and soak runs.
struct MatchStats {
    static inline int dropsMade = 0;
    static inline int tilesCleared = 0;
    static inline int grassGrown = 0;
    static inline int matchesStarted = 0;  // new matches after the first
};
