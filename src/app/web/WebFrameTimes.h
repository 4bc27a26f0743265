#pragma once
#include <string>
#include <vector>

// The last frames' work and spacing, for the page's measurements: how long the game took
// per frame, and how far apart the browser's animation frames came.
class WebFrameTimes {
  public:
    static constexpr size_t kKept = 1800;  // half a minute at 60 frames a second
    void Add(double startMs, double workMs);
    // Starts a new measurement; the total goes on.
    void Clear() {
        work_.clear();
        interval_.clear();
        lastStart_ = 0;
    }
    // {"frames": n, "total": frames since the page started, "workMs": {...},
    // "intervalMs": {...}} with mean, p50, p95, max.
    std::string ToJson() const;

  private:
    std::vector<double> work_, interval_;
    double lastStart_ = 0;
    size_t next_ = 0;
    size_t total_ = 0;
};
