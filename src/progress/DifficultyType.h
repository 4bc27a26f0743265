/*
 * Difficulty grades; their numbers do not follow the order of hardness.
 */
#pragma once

enum class DifficultyType { Medium = 0, Hard = 1, Easy = 2, Very_Easy = 3, Very_Hard = 4 };
