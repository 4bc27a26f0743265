// Linked into every test and benchmark program: headless video, silent audio and the source
// tree's assets, unless the caller already chose otherwise.
#include <cstdlib>

namespace {
const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("FD_ASSETS", FD_TEST_ASSETS, 0);
    return true;
}();
}  // namespace
