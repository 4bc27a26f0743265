#pragma once

// Registers the splash (0, "Logo") and the preloading scene (2, "PreLoading"). The match
// scene (1) is registered by its own builder. The app then loads BuildScenes::kLogo.
void RegisterStartupScenes();
