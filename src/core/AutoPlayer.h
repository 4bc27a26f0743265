#pragma once
#include "core/DropPlanner.h"
#include "engine/core/Behaviour.h"

class GroupTiles;

// A simple player for soak runs, demos and benchmarks (--autoplay). Whenever the tray is
// idle it picks a legal drop, preferring the one that clears the most tiles, and performs
// it through the real pointer path: taps on the rotate button when a turn is the only way
// to fit, then a press on the piece, a move and a release over the target cell. While a
// tutorial step runs it makes only the move the step teaches, or waits.
class AutoPlayer : public engine::Behaviour {
  public:
    int pointerId = 9;           // a touch of its own, apart from the mouse
    int framesBetweenSteps = 2;  // a short pause between actions, like a quick player
    int maxAimFrames = 90;       // give up aiming after this long and let go

    void Update() override;
    bool IsBusy() const { return state != State::Idle; }
    int DropsStarted() const { return dropsStarted; }

  private:
    enum class State { Idle, TapDown, TapUp, Press, Aim, Release, Settle };
    bool PlanNext();
    void Aim();
    // World (window pixels, y up) -> window pixels (y down).
    static engine::Vector2 ToWindow(engine::Vector3 world);
    GroupTiles* Piece() const;

    State state = State::Idle;
    DropPlanner::Plan plan;
    int tapsLeft = 0;
    int wait = 0;
    int aimFrames = 0;
    bool moved = false;
    engine::Vector2 pointer;
    int dropsStarted = 0;
};
