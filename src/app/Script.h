#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// One line of an input script. Positions are canvas units of the 1080 x 1920 reference,
// x from the left edge and y from the top edge.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Press,
        Move,
        Release,
        Tap,
        KeyBack,
        Pause,
        Resume,
        Shot,
        Dump,
        Size,
        Quit
    };
    Kind kind = Kind::Frames;
    int line = 0;
    double seconds = 0;        // wait, move
    int frames = 0;            // frames
    engine::Vector2 position;  // press, move, tap
    int pointer = -1;          // the mouse unless a finger is named
    std::string file;          // shot, dump
    int width = 0;             // size: the window in pixels
    int height = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script:LINE: message"; empty when the whole file is good
    bool ok() const { return error.empty(); }
};

// Parses the whole text; the first bad line is the error and no command is returned.
ScriptParseResult ParseScript(const std::string& text);
ScriptParseResult LoadScript(const std::string& path);
