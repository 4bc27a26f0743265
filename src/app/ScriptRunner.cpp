/*
 * Plays a parsed script against the running engine, frame by frame. AfterFrame first advances the
 * wait or move under way, then runs queued commands until one needs a frame to pass or the script
 * ends. Execute starts the timed commands and does the others at once, passing presses, releases
 * and keys to Feed, which hands them to Input. Commands that take no time therefore share one
 * pass, and the next frame sees the input of them all. A failed shot, dump or resize is logged and
 * counted, and the script goes on.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {
using Kind = ScriptCommand::Kind;

// Looks among the current touches first and falls back to the mouse. Empty when the pointer is
// neither.
std::optional<Vector2> PointerPosition(int pointer) {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetPointer(i).pointerId == pointer) return Input::GetPointer(i).position;
    if (pointer == Input::kMousePointerId && Input::mousePresent()) return Input::mousePosition();
    return std::nullopt;
}

std::string Where(const ScriptCommand& c) {
    return "script:" + std::to_string(c.line) + ": ";
}
}  // namespace

// A frameDt of zero or less becomes 1/60, as Execute divides by it to cut a move into steps.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, double frameDt, Hooks hooks)
    : queue_(commands.begin(), commands.end()),
      frameDt_(frameDt > 0 ? frameDt : 1.0 / 60),
      hooks_(std::move(hooks)) {}

void ScriptRunner::AfterFrame() {
    inputPending_ = false;  // the frame just run took what was fed before it
    switch (activity_) {
        case Activity::Wait:
            // Game time; while the game clock stands still (time scale 0) real time counts,
            // so a wait can never hang the run.
            waitLeft_ -= Time::timeScale > 0 ? Time::deltaTime : Time::unscaledDeltaTime;
            // The small slack absorbs rounding: thirty steps of 1/60 may not add up to exactly
            // 0.5, and a tiny rest would cost one more frame.
            if (waitLeft_ <= 1e-6) activity_ = Activity::None;
            break;
        case Activity::Frames:
            if (--framesLeft_ <= 0) activity_ = Activity::None;
            break;
        case Activity::MoveSteps:
            // The activity outlives the last step by one call, so a frame runs with the final
            // position before the next command. A move of three steps thus takes three frames.
            if (moveStep_ < moveSteps_)
                StepMove();
            else
                activity_ = Activity::None;
            break;
        case Activity::None:
            break;
    }
    while (activity_ == Activity::None && !ended_) {
        if (queue_.empty()) {
            ended_ = true;
            break;
        }
        // Taken off the queue before it runs, because Execute may change the queue: a tap pushes
        // to its front and quit clears it.
        ScriptCommand c = std::move(queue_.front());
        queue_.pop_front();
        Execute(c);
    }
}

// Needs moveSteps_ of at least 1. The last step has t = 1 and so lands on the target.
void ScriptRunner::StepMove() {
    ++moveStep_;
    float t = static_cast<float>(moveStep_) / moveSteps_;
    Input::PointerMove(movePointer_, Vector2::Lerp(moveFrom_, moveTo_, t));
    inputPending_ = true;
}

void ScriptRunner::Feed(const ScriptCommand& c) {
    Vector2 px = CanvasUnits::ToWindowPixels(c.position);
    switch (c.kind) {
        case Kind::Press:
            Input::PointerDown(c.pointer, px);
            break;
        case Kind::Release:
            // A release has no position of its own, so the pointer goes up wherever it is now.
            if (auto at = PointerPosition(c.pointer); at && Input::IsPointerDown(c.pointer))
                Input::PointerUp(c.pointer, *at);
            else
                Debug::LogWarning(Where(c) + "release: pointer " + std::to_string(c.pointer) +
                                  " is not down");
            break;
        case Kind::KeyBack:
            Input::KeyDown(KeyCode::Escape);
            break;
        default:
            return;
    }
    inputPending_ = true;
}

void ScriptRunner::Execute(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait:
            // A wait of 0 starts no activity, and the next command runs in the same pass.
            if (c.seconds > 0) {
                waitLeft_ = c.seconds;
                activity_ = Activity::Wait;
            }
            break;
        case Kind::Frames:
            if (c.frames > 0) {
                framesLeft_ = c.frames;
                activity_ = Activity::Frames;
            }
            break;
        case Kind::Move: {
            moveTo_ = CanvasUnits::ToWindowPixels(c.position);
            movePointer_ = c.pointer;
            // Only a finger has to be down to move; the mouse may hover. The move goes ahead after
            // the warning.
            if (c.pointer != Input::kMousePointerId && !Input::IsPointerDown(c.pointer))
                Debug::LogWarning(Where(c) + "move: pointer " + std::to_string(c.pointer) +
                                  " is not down");
            // A pointer with no known position starts at the target, so every step stays there.
            moveFrom_ = PointerPosition(c.pointer).value_or(moveTo_);
            // With frameDt_ at 1/60, 0.5 seconds gives 30 steps. A move without a duration rounds
            // to 0 and is raised to 1, which also keeps StepMove from dividing by zero.
            moveSteps_ = std::max(1, static_cast<int>(std::lround(c.seconds / frameDt_)));
            moveStep_ = 0;
            // The first step is fed now, so the coming frame already moves.
            StepMove();
            activity_ = Activity::MoveSteps;
            break;
        }
        case Kind::Tap: {
            // Down for one frame, then up for one: a click on whatever lies there.
            ScriptCommand press = c, frame = c, release = c;
            press.kind = Kind::Press;
            frame.kind = Kind::Frames;
            frame.frames = 1;
            release.kind = Kind::Release;
            // Pushed in reverse: the queue now starts with frame, release, frame, ahead of the
            // rest of the script. The press itself is fed at once below.
            queue_.push_front(frame);
            queue_.push_front(release);
            queue_.push_front(frame);
            Feed(press);
            break;
        }
        case Kind::Press:
        case Kind::Release:
        case Kind::KeyBack:
            Feed(c);
            break;
        case Kind::Pause:
        case Kind::Resume:
            Engine::SetApplicationPause(c.kind == Kind::Pause);
            break;
        case Kind::Shot:
        case Kind::Dump: {
            // A hook that isn't set counts as a failure too. The hook runs between frames, so a
            // press on the line before has not had its frame yet.
            auto& hook = c.kind == Kind::Shot ? hooks_.shot : hooks_.dump;
            if (!hook || !hook(c.file)) {
                Debug::LogError(Where(c) + "could not write " + c.file);
                ++failures_;
            }
            break;
        }
        case Kind::Size:
            // As a player dragging the window's edge: the window system reports the new
            // size with the next frame's events, so the next command waits for that frame
            // and places its positions on the new layout.
            if (!hooks_.resize || !hooks_.resize(c.width, c.height)) {
                Debug::LogError(Where(c) + "could not resize the window to " +
                                std::to_string(c.width) + "x" + std::to_string(c.height));
                ++failures_;
                break;
            }
            framesLeft_ = 1;
            activity_ = Activity::Frames;
            break;
        case Kind::Quit:
            // Drops whatever follows; ended_ then stops the loop in AfterFrame.
            queue_.clear();
            ended_ = true;
            break;
    }
}
