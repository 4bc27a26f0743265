#pragma once
#include <ostream>

// How a match stands: still played, or ended one of two ways. The numbers are the ones
// the save, the state dump and the analytics carry.
enum class MatchEnd : int {
    Playing = 0,
    LevelCleared = 1,
    OutOfSpace = -1,
};

inline const char* MatchEndName(MatchEnd e) {
    switch (e) {
        case MatchEnd::Playing:
            return "Playing";
        case MatchEnd::LevelCleared:
            return "LevelCleared";
        case MatchEnd::OutOfSpace:
            return "OutOfSpace";
    }
    return "?";
}

// Test failures and CTest names show the name, not the raw value.
inline void PrintTo(MatchEnd e, std::ostream* os) {
    *os << MatchEndName(e);
}
