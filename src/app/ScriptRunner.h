#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

// Plays a parsed script against the running game. The app calls AfterFrame once after
// every frame, before the frame is presented, so "shot" sees the frame just drawn; the
// input a command feeds is delivered by the next frame.
class ScriptRunner {
  public:
    struct Hooks {
        std::function<bool(const std::string&)> shot;  // PNG of the frame just drawn
        std::function<bool(const std::string&)> dump;  // the state dump
        std::function<bool(int, int)> resize;          // the window, in pixels
    };
    // frameDt: the loop's step, which paces "move" (one step a frame).
    ScriptRunner(std::vector<ScriptCommand> commands, double frameDt, Hooks hooks);

    void AfterFrame();
    // The script ran out (or quit) and the input it fed has been delivered.
    bool finished() const { return ended_ && !inputPending_; }
    // Commands that failed at run time (a shot or dump not written).
    int failures() const { return failures_; }

  private:
    enum class Activity { None, Wait, Frames, MoveSteps };
    void Execute(const ScriptCommand& c);
    void Feed(const ScriptCommand& c);
    void StepMove();

    std::deque<ScriptCommand> queue_;
    double frameDt_;
    Hooks hooks_;
    Activity activity_ = Activity::None;
    double waitLeft_ = 0;
    int framesLeft_ = 0;
    int moveStep_ = 0, moveSteps_ = 0, movePointer_ = -1;
    engine::Vector2 moveFrom_, moveTo_;  // window pixels
    bool ended_ = false;
    bool inputPending_ = false;
    int failures_ = 0;
};
