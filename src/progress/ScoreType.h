#pragma once

// Kinds of the combo banner.
enum class ScoreType { MATCH = 0, STREAK = 1, COMBO = 2 };
