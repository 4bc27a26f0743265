#pragma once
#include <cstdint>
#include <map>

namespace engine {
class WebGlRenderer;
}  // namespace engine

// The page's touches, mouse and keys into the engine's Input, and the page's lifecycle
// (hidden / shown) into application pause. Touches are pointers 0..n, the lowest free id
// first, as the desktop's finger events; the mouse is the mouse pointer. The browser's back
// gesture arrives as a history step back and becomes Escape, like a phone's back key.
class WebInput {
  public:
    explicit WebInput(engine::WebGlRenderer& renderer);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Pointer positions are CSS pixels on the page; the engine wants drawing-buffer pixels.
    void Touch(int kind, int64_t identifier, double cssX, double cssY);
    void Mouse(int kind, int button, double cssX, double cssY);
    void Visibility(bool hidden);
    enum Kind { Down = 0, Move = 1, Up = 2, Cancel = 3 };

  private:
    int FingerPointer(int64_t identifier, bool allocate);
    engine::WebGlRenderer& renderer_;
    std::map<int64_t, int> fingers_;
    bool paused_ = false;
};
