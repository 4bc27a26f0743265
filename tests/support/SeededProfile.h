#pragma once
// A profile written into a data folder before the game reads it: tests that are not about
// the tutorial start past it, tutorial tests start at the level and step they need.
#include <string>

#include "engine/io/FileIo.h"
#include "engine/io/SaveSerializer.h"
#include "progress/UserDataModel.h"

namespace testsupport {

// The stored tutorial step of a player who has seen every segment.
constexpr int kTutorialSeen = 26;

// Writes userData.dat into `folder`: a new player's profile with `tutorialStep` and, when
// given, the 0-based `levelIndex`.
inline bool SeedProfile(const std::string& folder, int tutorialStep, int levelIndex = -1) {
    UserDataModel m;
    m.OnInit();
    m.tutorialStep = tutorialStep;
    if (levelIndex >= 0) m.level = levelIndex;
    return engine::FileIo::WriteAtomic(
        folder + "/userData.dat",
        engine::SaveSerializer::Serialize(m, UserDataModel::kSaveTypeName));
}

inline bool SeedPastTutorial(const std::string& folder) {
    return SeedProfile(folder, kTutorialSeen);
}

}  // namespace testsupport
