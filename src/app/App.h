#pragma once
#include <functional>
#include <string>
#include <vector>

// Parses the command line, opens the window (or the headless target) and runs the loop.
// Exit codes: 0 done, 1 the window or an output file failed, 2 a bad command line or script.
int RunApp(int argc, char** argv);

// The same with the arguments after the program name and the function that builds the
// game (BootGame for the real one; tests pass their own scene).
int RunAppWith(const std::vector<std::string>& args, const std::function<void()>& boot);
