/*
 * Numbers the sound kinds from 0 without gaps, so a kind can serve as an array index.
 */
#pragma once

// Sound kinds requested through SoundManager::PlaySoundByTypeName.
enum class SoundInfoType {
    BACK_SFX = 0,
    NORMAL_CLICK = 1,
    STREAK = 2,
    COMBO = 3,
    MATCHED = 4,
    TILE = 5,
    STREAK2 = 6,
    STREAK3 = 7,
    STREAK4 = 8,
    STREAK5 = 9,
    NEW_BEST = 10,
};

// One past the last kind, NEW_BEST; it must grow with the enum.
constexpr int kSoundInfoTypeCount = 11;
const char* SoundInfoTypeName(SoundInfoType type);
