#pragma once
#include <chrono>
#include <cstdio>
#include <string>

// A one-line progress bar, redrawn in place, for a terminal only: when the stream is a
// pipe or a file nothing is drawn, so logs stay clean.
class SimProgressBar {
  public:
    explicit SimProgressBar(std::FILE* out);
    void Update(int done, int total);
    void Finish();

    // "[#######.............]  35%  1050/3000 matches" (width: the bar's cells).
    static std::string Format(int done, int total, int width);

  private:
    std::FILE* out_;
    bool terminal_;
    bool drawn_ = false;
    int lastPercent_ = -1;
};
