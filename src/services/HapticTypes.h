#pragma once

// Haptic kinds the game may ask for through VibrationManager::Vibrate.
enum class HapticTypes {
    None = 0,
    Selection = 1,
    Success = 2,
    Warning = 3,
    Failure = 4,
    LightImpact = 5,
    MediumImpact = 6,
    HeavyImpact = 7,
    RigidImpact = 8,
    SoftImpact = 9,
};
