#pragma once

// The scenes by their index in the build's scene list.
struct BuildScenes {
    static constexpr int kLogo = 0;        // the splash, the first scene the app opens
    static constexpr int kGame = 1;        // the match
    static constexpr int kPreLoading = 2;  // the managers, loaded beside the splash
    static constexpr const char* kLogoName = "Logo";
    static constexpr const char* kPreLoadingName = "PreLoading";
};
