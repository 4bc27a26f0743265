#pragma once
#include <cstdint>
#include <functional>
#include <map>

union SDL_Event;
namespace engine {
class SdlRenderer;
}  // namespace engine

// Turns SDL's events into the engine's: pointers and keys for Input, application pause
// for focus loss and the background, the screen size for a resized window, quit for a
// closed window.
class SdlEventPump {
  public:
    SdlEventPump(engine::SdlRenderer& renderer, bool headless)
        : renderer_(renderer), headless_(headless) {}
    void Pump();
    void Handle(const SDL_Event& e);
    // Sees every event first (the developer overlay); true keeps it from the game.
    std::function<bool(const SDL_Event&)> filter;

  private:
    int FingerPointer(int64_t finger, bool allocate);
    engine::SdlRenderer& renderer_;
    bool headless_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id 0, 1, ...
};
