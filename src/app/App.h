#pragma once

// Parses the command line, opens the window (or the headless target) and runs the loop.
int RunApp(int argc, char** argv);
