#pragma once
#include <string>

// Failed writes of the save files. The first of a run reaches the log at error level with
// the file and the reason; later ones are only warnings, so a folder that refuses every
// write does not flood the device log.
class SaveFailureLog {
  public:
    static void Report(const std::string& path, const std::string& reason);
    static void ResetForTests();
};
